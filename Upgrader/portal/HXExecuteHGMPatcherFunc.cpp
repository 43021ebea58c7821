/*
 * Builds the patch request's function object from a PatchRequest and writes or reads its eleven
 * request fields after the base word. EncodeBody and DecodeBody keep the same field order, and
 * both act on those fields only in the encoding direction. So a reply read during a call (decoding
 * direction) yields just the result, while a copy made in the encoding direction carries every
 * field.
 */
#include "portal/HXExecuteHGMPatcherFunc.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
// Copies at most N - 1 bytes and always terminates. A 40-byte text into the 32-byte short-text
// buffer keeps 31 bytes and puts 0 at index 31; empty text gives just the terminator.
template <size_t N>
void CopyText(char (&buffer)[N], std::string_view text) {
  const size_t size = std::min(text.size(), N - 1);
  if (size) std::memcpy(buffer, text.data(), size);
  buffer[size] = 0;
}
}  // namespace

CHXExecuteHGMPatcherFunc::CHXExecuteHGMPatcherFunc(const kd::portal::PatchRequest& request)
    : CHXSerializableImpl(kFunctionCode),
      m_nGameCode(request.gameCode),
      m_nFirstOption(request.firstOption),
      m_nSecondOption(request.secondOption),
      m_nThirdOption(request.thirdOption),
      m_nFourthOption(request.fourthOption),
      m_nFifthOption(request.fifthOption) {
  CopyText(m_szPatchAddress, request.patchAddress);
  CopyText(m_szDirectory, request.directory);
  CopyText(m_szCommandLine, request.commandLine);
  CopyText(m_szShortText, request.shortText);
  CopyText(m_szLongText, request.longText);
}

void CHXExecuteHGMPatcherFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  // The qualified call writes the base word through CHXFunc's own part, inline or as a nested
  // object as the flag says, before any field of this class.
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

