/*
 * Sends locale and region after the base word in a request; DecodeBody reads them back only in the
 * encoding direction, so a reply yields the result alone.
 */
#include "portal/HXSetLocaleFunc.h"

void CHXSetLocaleFunc::EncodeBody(CHXSerializableEncoder& encoder, CHXSimpleStream& stream) {
  CHXFunc::SerializePart(encoder, stream);
  if (!Encoding()) return;
  encoder.Write32(m_nLocale);
  encoder.Write32(m_nRegion);
}

int CHXSetLocaleFunc::DecodeBody(CHXSerializableDecoder& decoder, CHXSimpleStream& stream) {
  const int result = CHXFunc::DeserializePart(decoder, stream);
  if (Encoding()) {
    m_nLocale = decoder.Read32();
    m_nRegion = decoder.Read32();
  }
  return result;
}

