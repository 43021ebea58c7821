#include "portal/HXExecuteHGMPatcherFunc.h"

#include <cstring>

namespace {
template <size_t N>
void CopyText(char (&buffer)[N], const char* text) {
  const size_t size = text ? strnlen(text, N - 1) : 0;
  if (size) std::memcpy(buffer, text, size);
  buffer[size] = 0;
}
}  // namespace

CHXExecuteHGMPatcherFunc::CHXExecuteHGMPatcherFunc(uint32_t gameCode, const char* patchAddress,
                                                   const char* directory, const char* commandLine,
                                                   uint32_t firstOption, uint32_t secondOption,
                                                   uint32_t thirdOption, const char* shortText,
                                                   uint32_t fourthOption, const char* longText,
                                                   uint32_t fifthOption)
    : CHXSerializableImpl(kFunctionCode),
      m_nGameCode(gameCode),
      m_nFirstOption(firstOption),
      m_nSecondOption(secondOption),
      m_nThirdOption(thirdOption),
      m_nFourthOption(fourthOption),
      m_nFifthOption(fifthOption) {
  CopyText(m_szPatchAddress, patchAddress);
  CopyText(m_szDirectory, directory);
  CopyText(m_szCommandLine, commandLine);
  CopyText(m_szShortText, shortText);
  CopyText(m_szLongText, longText);
}

void CHXExecuteHGMPatcherFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  CHXFunc::SerializePart(encoder, stream);
  if (!Encoding()) return;
  encoder.Write32(m_nGameCode);
  encoder.WriteAnsi(m_szPatchAddress);
  encoder.WriteAnsi(m_szDirectory);
  encoder.WriteAnsi(m_szCommandLine);
  encoder.Write32(m_nFirstOption);
  encoder.Write32(m_nSecondOption);
  encoder.Write32(m_nThirdOption);
  encoder.WriteAnsi(m_szShortText);
  encoder.Write32(m_nFourthOption);
  encoder.WriteAnsi(m_szLongText);
  encoder.Write32(m_nFifthOption);
}

int CHXExecuteHGMPatcherFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  const int result = CHXFunc::DeserializePart(decoder, stream);
  if (!Encoding()) return result;
  m_nGameCode = decoder.Read32();
  decoder.ReadAnsi(m_szPatchAddress, kPatchAddressSize);
  decoder.ReadAnsi(m_szDirectory, kDirectorySize);
  decoder.ReadAnsi(m_szCommandLine, kCommandLineSize);
  m_nFirstOption = decoder.Read32();
  m_nSecondOption = decoder.Read32();
  m_nThirdOption = decoder.Read32();
  decoder.ReadAnsi(m_szShortText, kShortTextSize);
  m_nFourthOption = decoder.Read32();
  decoder.ReadAnsi(m_szLongText, kLongTextSize);
  m_nFifthOption = decoder.Read32();
  return result;
}

