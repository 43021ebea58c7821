#pragma once
// Base of every serialized portal object. An object is a header word (flag, version, class
// code), a 32-bit body length and a body: the base classes' parts first, then the class's own
// fields. A subclass writes only its EncodeBody/DecodeBody, which call the direct base's
// SerializePart/DeserializePart by qualified name first; CHXSerializableImpl supplies its
// framing operations, so only the outermost call is dispatched to the most-derived class.
#include <cstdint>

#include "portal/HXSerializableDecoder.h"
#include "portal/HXSerializableEncoder.h"
#include "portal/HXSimpleStream.h"

class CHXSerializable {
public:
  static constexpr uint8_t kFlagInline = 1;  // base parts written inline in the body
  static constexpr uint8_t kFlagNested = 2;  // base parts written as complete nested objects

  CHXSerializable(uint16_t classCode, uint8_t version, uint8_t flag)
      : m_nClassCode(classCode), m_nVersion(version), m_nFlag(flag) {}
  virtual ~CHXSerializable() = default;

  virtual void EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream);
  virtual void Serialize(CHXSimpleStream& stream);
  virtual void SerializePart(CHXSerializableEncoder& encoder, CHXSimpleStream& stream);
  // Each returns 1 when an object of this class was read, 0 when it was left unchanged.
  virtual int DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream);
  virtual int Deserialize(CHXSimpleStream& stream);
  virtual int DeserializePart(CHXSerializableDecoder& decoder, CHXSimpleStream& stream);
  // Serializes `other` into a fresh stream and reads it back into this object.
  int CopyFrom(CHXSerializable& other);
  virtual const char* GetClassName() const { return "CHXSerializable"; }

  uint16_t ClassCode() const { return m_nClassCode; }
  uint8_t Version() const { return m_nVersion; }
  uint8_t Flag() const { return m_nFlag; }
  uint32_t HeaderWord() const { return uint32_t{m_nClassCode} << 16 | uint32_t{m_nVersion} << 8 | m_nFlag; }

protected:
  // The shared shape of Serialize: header, placeholder length, body, patched length.
  template <typename BodyFn>
  void WriteObject(CHXSimpleStream& stream, BodyFn&& body);
  // The shared shape of Deserialize: header check, body, skip to the body end.
  template <typename BodyFn>
  int ReadObject(CHXSimpleStream& stream, BodyFn&& body);
  // SerializePart/DeserializePart for the class whose own operations are passed in.
  template <typename EncodeFn, typename SerializeFn>
  void WritePart(EncodeFn&& encodeBody, SerializeFn&& serialize);
  template <typename DecodeFn, typename DeserializeFn>
  static int ReadPart(const CHXSerializableDecoder& decoder, DecodeFn&& decodeBody, DeserializeFn&& deserialize);

private:
  uint16_t m_nClassCode;
  uint8_t m_nVersion;
  uint8_t m_nFlag;
};

template <typename BodyFn>
void CHXSerializable::WriteObject(CHXSimpleStream& stream, BodyFn&& body) {
  {
    CHXSerializableEncoder header(stream);
    header.Write32(HeaderWord());
  }
  CHXSerializableEncoder encoder(stream);
  encoder.Write32(0);
  body(encoder);
  encoder.Close();
}

template <typename BodyFn>
int CHXSerializable::ReadObject(CHXSimpleStream& stream, BodyFn&& body) {
  CHXSerializableDecoder decoder(stream);
  const uint32_t start = stream.Position();
  if (!decoder.Open(m_nClassCode)) {
    stream.SetPosition(start);
    return 0;
  }
  const int result = body(decoder);
  decoder.Close();
  return result;
}

template <typename EncodeFn, typename SerializeFn>
void CHXSerializable::WritePart(EncodeFn&& encodeBody, SerializeFn&& serialize) {
  if (m_nFlag == kFlagInline)
    encodeBody();
  else
    serialize();
}

template <typename DecodeFn, typename DeserializeFn>
int CHXSerializable::ReadPart(const CHXSerializableDecoder& decoder, DecodeFn&& decodeBody,
                              DeserializeFn&& deserialize) {
  return decoder.Flag() == kFlagNested ? deserialize() : decodeBody();
}
