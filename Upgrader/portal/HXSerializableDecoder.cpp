/*
 * Bounds body reads by both the declared body length and the payload end, and skips unread body
 * bytes on Close.
 */
#include "portal/HXSerializableDecoder.h"

#include <algorithm>

bool CHXSerializableDecoder::Open(uint16_t classCode) {
  const uint32_t header = Read32();
  m_nBodyLength = Read32();
  m_nBodyStart = m_stream.Position();
  m_bOpened = true;
  m_bValid = (header >> 16) == classCode;
  m_nFlag = m_bValid ? static_cast<uint8_t>(header) : 0;
  return m_bValid;
}

uint64_t CHXSerializableDecoder::ReadEnd() const {
  const uint64_t payloadEnd = CHXSimpleStreamDecoder::ReadEnd();
  if (!m_bOpened) return payloadEnd;
  // The sum is taken in 64 bits so a body length near 0xFFFFFFFF cannot wrap, and the smaller end
  // wins.
  return std::min(payloadEnd, uint64_t{m_nBodyStart} + m_nBodyLength);
}

void CHXSerializableDecoder::Close() {
  CHXSimpleStreamDecoder::Close();
  // Only a valid object moves the position; after a failed Open, ReadObject restores the start
  // itself.
  if (m_bValid) m_stream.SetPosition(static_cast<uint32_t>(ReadEnd()));
}
