/*
 * Adds the installed flag to the base function object: a reply carries it after the result word,
 * and a request is the base word alone.
 */
#include "portal/HXIsHGMInstalledFunc.h"

void CHXIsHGMInstalledFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  CHXFunc::SerializePart(encoder, stream);
  if (!Encoding()) encoder.Write32(m_nInstalled);
}

int CHXIsHGMInstalledFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  const int result = CHXFunc::DeserializePart(decoder, stream);
  if (!Encoding()) m_nInstalled = decoder.Read32();
  return result;
}

