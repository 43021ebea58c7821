#include "portal/HXIsHGMInstalledFunc.h"

void CHXIsHGMInstalledFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  CHXFunc::SerializePart(encoder, stream);
  if (!Encoding()) encoder.Write32(m_nInstalled);
}

void CHXIsHGMInstalledFunc::Serialize(CHXSimpleStream& stream) {
  WriteObject(stream, [&](CHXSerializableEncoder& e) { CHXIsHGMInstalledFunc::EncodeBody(e, stream); });
}

void CHXIsHGMInstalledFunc::SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  WritePart([&] { CHXIsHGMInstalledFunc::EncodeBody(encoder, stream); },
            [&] { CHXIsHGMInstalledFunc::Serialize(stream); });
}

int CHXIsHGMInstalledFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  const int result = CHXFunc::DeserializePart(decoder, stream);
  if (!Encoding()) m_nInstalled = decoder.Read32();
  return result;
}

int CHXIsHGMInstalledFunc::Deserialize(CHXSimpleStream& stream) {
  return ReadObject(stream, [&](CHXSerializableDecoder& d) { return CHXIsHGMInstalledFunc::DecodeBody(d, stream); });
}

int CHXIsHGMInstalledFunc::DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  return ReadPart(
      decoder, [&] { return CHXIsHGMInstalledFunc::DecodeBody(decoder, stream); },
      [&] { return CHXIsHGMInstalledFunc::Deserialize(stream); });
}
