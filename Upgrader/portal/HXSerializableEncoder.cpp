/*
 * Writes little-endian fields into a CHXSimpleStream and patches the body length when closed.
 * Every write reserves room first; a dropped write leaves the stream marked lost, and Close then
 * leaves the length alone.
 */
#include "portal/HXSerializableEncoder.h"

#include <cstring>
#include <string>

#include "portal/LittleEndian.h"
#include "portal/PackedCount.h"

using namespace kd::portal;

// The position at construction becomes the length field's offset, so the encoder must be built
// just before the placeholder is written.
CHXSerializableEncoder::CHXSerializableEncoder(CHXSimpleStream& stream)
    : m_stream(stream), m_nLengthOffset(stream.Position()) {}

void CHXSerializableEncoder::WriteRaw(const uint8_t* data, uint32_t size) {
  if (!m_stream.Reserve(size)) return;
  if (size) std::memcpy(m_stream.MutableData() + m_stream.Position(), data, size);
  m_stream.Advance(size);
}

void CHXSerializableEncoder::Write8(uint8_t value) { WriteRaw(&value, 1); }

void CHXSerializableEncoder::Write16(uint16_t value) {
  uint8_t bytes[2];
  StoreLe16(bytes, value);
  WriteRaw(bytes, 2);
}

void CHXSerializableEncoder::Write32(uint32_t value) {
  uint8_t bytes[4];
  StoreLe32(bytes, value);
  WriteRaw(bytes, 4);
}

void CHXSerializableEncoder::Write64(uint64_t value) {
  uint8_t bytes[8];
  // Low word first, then high: 0x0000000100000002 is stored as 02 00 00 00 01 00 00 00.
  StoreLe32(bytes, static_cast<uint32_t>(value));
  StoreLe32(bytes + 4, static_cast<uint32_t>(value >> 32));
  WriteRaw(bytes, 8);
}

void CHXSerializableEncoder::WriteInt32As64(int32_t value) {
  // Sign extension through int64: -1 is written as eight FF bytes.
  Write64(static_cast<uint64_t>(static_cast<int64_t>(value)));
}

void CHXSerializableEncoder::WriteCount(uint32_t value) {
  uint8_t bytes[5];
  WriteRaw(bytes, EncodePackedCount(value, bytes));
}

void CHXSerializableEncoder::WriteBytes(const uint8_t* data, uint32_t size) {
  if (!data) size = 0;
  WriteCount(size);
  WriteRaw(data, size);
}

void CHXSerializableEncoder::WriteWide(std::u16string_view text) {
  // Texts over UINT32_MAX / 2 units are written as empty, so units * 2 cannot overflow 32 bits.
  // For u"AB" the bytes after the count are 41 00 42 00.
  const uint32_t units = text.size() > UINT32_MAX / 2 ? 0 : static_cast<uint32_t>(text.size());
  WriteCount(units);
  if (!units || !m_stream.Reserve(units * 2)) return;
  uint8_t* out = m_stream.MutableData() + m_stream.Position();
  for (uint32_t i = 0; i < units; ++i) StoreLe16(out + 2 * i, static_cast<uint16_t>(text[i]));
  m_stream.Advance(units * 2);
}

void CHXSerializableEncoder::WriteAnsi(const char* text) {
  if (!text) {
    WriteWide({});
    return;
  }
  const std::u16string wide = m_stream.Codec().ToWide(text, m_stream.CodePage());
  WriteWide(wide);
}

void CHXSerializableEncoder::Close() {
  // A borrowed stream has no writable block, and after a lost write the placeholder may be gone.
  if (!m_stream.IsValid() || m_stream.LostWrite() || m_stream.IsBorrowed()) return;
  if (uint64_t{m_nLengthOffset} + 4 > m_stream.Position()) return;
  // Example: a placeholder at 12 and position 28 give a body length of 12.
  m_nBodyLength = m_stream.Position() - m_nLengthOffset - 4;
  StoreLe32(m_stream.MutableData() + m_nLengthOffset, m_nBodyLength);
}
