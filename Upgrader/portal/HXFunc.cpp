#include "portal/HXFunc.h"

// The base part is one word: the target key in a request, the result in a reply.
void CHXFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream&) {
  encoder.Write32(Encoding() ? m_nTargetKey : m_nResult);
}

void CHXFunc::Serialize(CHXSimpleStream& stream) {
  WriteObject(stream, [&](CHXSerializableEncoder& e) { CHXFunc::EncodeBody(e, stream); });
}

void CHXFunc::SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  WritePart([&] { CHXFunc::EncodeBody(encoder, stream); }, [&] { CHXFunc::Serialize(stream); });
}

int CHXFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream&) {
  if (Encoding())
    m_nTargetKey = decoder.Read32();
  else
    m_nResult = decoder.Read32();
  return 1;
}

int CHXFunc::Deserialize(CHXSimpleStream& stream) {
  return ReadObject(stream, [&](CHXSerializableDecoder& d) { return CHXFunc::DecodeBody(d, stream); });
}

int CHXFunc::DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  return ReadPart(
      decoder, [&] { return CHXFunc::DecodeBody(decoder, stream); },
      [&] { return CHXFunc::Deserialize(stream); });
}
