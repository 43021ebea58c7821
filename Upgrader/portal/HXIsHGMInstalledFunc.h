#pragma once
// Asks whether the portal's game manager is installed (function code 0x8017).
// Request: nothing after the target key. Reply: the installed flag after the result.
#include "portal/HXFunc.h"

class CHXIsHGMInstalledFunc final : public CHXSerializableImpl<CHXIsHGMInstalledFunc, CHXFunc> {
public:
  static constexpr uint32_t kFunctionCode = 0x8017;

  explicit CHXIsHGMInstalledFunc(uint8_t flag = kFlagInline) : CHXSerializableImpl(kFunctionCode, 0, flag) {}

  void EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) override;
  int DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) override;
  const char* GetClassName() const override { return "CHXIsHGMInstalledFunc"; }

  uint32_t m_nInstalled = 0;
};
