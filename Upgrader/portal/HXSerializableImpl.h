#pragma once
// Gives a class the four framing operations (Serialize, SerializePart, Deserialize,
// DeserializePart) around its own EncodeBody/DecodeBody. The body functions are called by
// qualified name, so a subclass that writes its base part through `Base::SerializePart` gets the
// base's body, never its own again.
#include "portal/HXSerializable.h"

template <typename Self, typename Base>
class CHXSerializableImpl : public Base {
 public:
  using Base::Base;

  void Serialize(CHXSimpleStream& stream) override {
    this->WriteObject(stream, [&](CHXSerializableEncoder& e) { self().Self::EncodeBody(e, stream); });
  }
  void SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) override {
    this->WritePart([&] { self().Self::EncodeBody(encoder, stream); }, [&] { CHXSerializableImpl::Serialize(stream); });
  }
  int Deserialize(CHXSimpleStream& stream) override {
    return this->ReadObject(stream, [&](CHXSerializableDecoder& d) { return self().Self::DecodeBody(d, stream); });
  }
  int DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) override {
    return Base::ReadPart(
        decoder, [&] { return self().Self::DecodeBody(decoder, stream); },
        [&] { return CHXSerializableImpl::Deserialize(stream); });
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};
