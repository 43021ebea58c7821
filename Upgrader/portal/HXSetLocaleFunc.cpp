#include "portal/HXSetLocaleFunc.h"

void CHXSetLocaleFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  CHXFunc::SerializePart(encoder, stream);
  if (!Encoding()) return;
  encoder.Write32(m_nLocale);
  encoder.Write32(m_nRegion);
}

void CHXSetLocaleFunc::Serialize(CHXSimpleStream& stream) {
  WriteObject(stream, [&](CHXSerializableEncoder& e) { CHXSetLocaleFunc::EncodeBody(e, stream); });
}

void CHXSetLocaleFunc::SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  WritePart([&] { CHXSetLocaleFunc::EncodeBody(encoder, stream); }, [&] { CHXSetLocaleFunc::Serialize(stream); });
}

int CHXSetLocaleFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  const int result = CHXFunc::DeserializePart(decoder, stream);
  if (Encoding()) {
    m_nLocale = decoder.Read32();
    m_nRegion = decoder.Read32();
  }
  return result;
}

int CHXSetLocaleFunc::Deserialize(CHXSimpleStream& stream) {
  return ReadObject(stream, [&](CHXSerializableDecoder& d) { return CHXSetLocaleFunc::DecodeBody(d, stream); });
}

int CHXSetLocaleFunc::DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  return ReadPart(
      decoder, [&] { return CHXSetLocaleFunc::DecodeBody(decoder, stream); },
      [&] { return CHXSetLocaleFunc::Deserialize(stream); });
}
