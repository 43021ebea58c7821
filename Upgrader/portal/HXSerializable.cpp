/*
 * Gives the root class an empty body wrapped in header and length, using the same qualified-call
 * pattern the template gives subclasses. CopyFrom round-trips another object through a scratch
 * stream.
 */
#include "portal/HXSerializable.h"

void CHXSerializable::EncodeBody(CHXSerializableEncoder&, CHXSimpleStream&) {}

void CHXSerializable::Serialize(CHXSimpleStream& stream) {
  WriteObject(stream, [&](CHXSerializableEncoder& e) { CHXSerializable::EncodeBody(e, stream); });
}

void CHXSerializable::SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  WritePart([&] { CHXSerializable::EncodeBody(encoder, stream); }, [&] { CHXSerializable::Serialize(stream); });
}

int CHXSerializable::DecodeBody(CHXSerializableDecoder&, CHXSimpleStream&) { return 1; }

int CHXSerializable::Deserialize(CHXSimpleStream& stream) {
  return ReadObject(stream, [&](CHXSerializableDecoder& d) { return CHXSerializable::DecodeBody(d, stream); });
}

int CHXSerializable::DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  return ReadPart(
      decoder, [&] { return CHXSerializable::DecodeBody(decoder, stream); },
      [&] { return CHXSerializable::Deserialize(stream); });
}

int CHXSerializable::CopyFrom(CHXSerializable& other) {
  CHXSimpleStream scratch(1024);
  other.Serialize(scratch);
  // Serialize began at the payload offset of the fresh block, so rewinding there reads the object
  // from its header. Deserialize is virtual, and a class-code mismatch returns 0 with this object
  // unchanged.
  scratch.SetPosition(CHXSimpleStream::kPayloadOffset);
  return Deserialize(scratch);
}
