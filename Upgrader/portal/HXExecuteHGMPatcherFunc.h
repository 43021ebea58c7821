#pragma once
// Asks the portal's game manager to patch the game (function code 0x8015). Request: eleven
// fields, texts held in fixed ANSI buffers and sent as ANSI text. Reply: the result only.
#include "portal/HXFunc.h"
#include "portal/PatchRequest.h"

class CHXExecuteHGMPatcherFunc final : public CHXSerializableImpl<CHXExecuteHGMPatcherFunc, CHXFunc> {
public:
  static constexpr uint32_t kFunctionCode = 0x8015;
  static constexpr uint32_t kPatchAddressSize = 32767;
  static constexpr uint32_t kDirectorySize = 260;
  static constexpr uint32_t kCommandLineSize = 1024;
  static constexpr uint32_t kShortTextSize = 32;
  static constexpr uint32_t kLongTextSize = 128;

  // Copies the request's fields; each text keeps at most its buffer size - 1 bytes.
  explicit CHXExecuteHGMPatcherFunc(const kd::portal::PatchRequest& request = {});

  void EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) override;
  int DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) override;
  const char* GetClassName() const override { return "CHXExecuteHGMPatcherFunc"; }

  uint32_t m_nGameCode;
  char m_szPatchAddress[kPatchAddressSize];
  char m_szDirectory[kDirectorySize];
  char m_szCommandLine[kCommandLineSize];
  uint32_t m_nFirstOption;
  uint32_t m_nSecondOption;
  uint32_t m_nThirdOption;
  char m_szShortText[kShortTextSize];
  uint32_t m_nFourthOption;
  char m_szLongText[kLongTextSize];
  uint32_t m_nFifthOption;
};
