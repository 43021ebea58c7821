/*
 * Decodes little-endian fields from a CHXSimpleStream at its current position. Each read first
 * peeks at the bytes it needs, which checks them against ReadEnd, and only then advances the
 * position. Counts use the packed form. Strings are a count followed by that many UTF-16 units;
 * ANSI strings are those units converted with the stream's code page. The no-argument string reads
 * return pointers into two members that the next read of the same kind, or Close, replaces.
 */
#include "portal/HXSimpleStreamDecoder.h"

#include <algorithm>
#include <cstring>

#include "portal/LittleEndian.h"
#include "portal/PackedCount.h"

using namespace kd::portal;

bool CHXSimpleStreamDecoder::Fits(uint64_t size) const {
  const uint64_t end = ReadEnd();
  const uint64_t position = m_stream.Position();
  // The subtraction only happens once position <= end holds, so a huge size cannot overflow. For
  // example, with end 100 and position 96, size 4 fits and size 5 does not.
  return m_stream.Data() && position <= end && size <= end - position;
}

uint64_t CHXSimpleStreamDecoder::Remaining() const {
  const uint64_t end = ReadEnd();
  const uint64_t position = m_stream.Position();
  return m_stream.Data() && position <= end ? end - position : 0;
}

const uint8_t* CHXSimpleStreamDecoder::Peek(uint64_t size) const {
  return Fits(size) ? m_stream.Data() + m_stream.Position() : nullptr;
}

uint32_t CHXSimpleStreamDecoder::ReadCount() {
  // Two peeks are needed: the first byte gives the form's size, then the whole form must fit
  // before anything is consumed.
  const uint8_t* first = Peek(1);
  if (!first) return 0;
  const uint32_t size = PackedCountSize(*first);
  const uint8_t* bytes = Peek(size);
  if (!bytes) return 0;
  m_stream.SetPosition(m_stream.Position() + size);
  return DecodePackedCount(bytes);
}

uint8_t CHXSimpleStreamDecoder::Read8() {
  const uint8_t* p = Peek(1);
  if (!p) return 0;
  m_stream.SetPosition(m_stream.Position() + 1);
  return *p;
}

uint16_t CHXSimpleStreamDecoder::Read16() {
  const uint8_t* p = Peek(2);
  if (!p) return 0;
  m_stream.SetPosition(m_stream.Position() + 2);
  return LoadLe16(p);
}

uint32_t CHXSimpleStreamDecoder::Read32() {
  const uint8_t* p = Peek(4);
  if (!p) return 0;
  m_stream.SetPosition(m_stream.Position() + 4);
  return LoadLe32(p);
}

uint64_t CHXSimpleStreamDecoder::Read64() {
  const uint8_t* p = Peek(8);
  if (!p) return 0;
  m_stream.SetPosition(m_stream.Position() + 8);
  // Two 32-bit halves, low first: the bytes 01 00 00 00 02 00 00 00 give 0x0000000200000001.
  return LoadLe32(p) | (uint64_t{LoadLe32(p + 4)} << 32);
}

void CHXSimpleStreamDecoder::ReadWide(char16_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return;
  const uint32_t count = ReadCount();
  if (count == 0 || !m_stream.Data()) {
    buffer[0] = 0;
    return;
  }
  // The size is two bytes per unit, widened to 64 bits before the multiply so the fit check sees
  // the true size.
  const uint8_t* units = Peek(uint64_t{count} * 2);
  if (!units) return;
  const uint32_t copied = std::min(count, capacity);
  for (uint32_t i = 0; i < copied; ++i) buffer[i] = static_cast<char16_t>(LoadLe16(units + 2 * i));
  // The terminator goes at count for short text, else at capacity - 1. Count 3 with capacity 10
  // ends at index 3; count 20 with capacity 10 ends at index 9.
  buffer[std::min(count, capacity - 1)] = 0;
  m_stream.SetPosition(m_stream.Position() + count * 2);
}

const char16_t* CHXSimpleStreamDecoder::ReadWide() {
  m_ownWide.clear();
  const uint32_t count = ReadCount();
  const uint8_t* units = count ? Peek(uint64_t{count} * 2) : nullptr;
  if (units) {
    m_ownWide.resize(count);
    for (uint32_t i = 0; i < count; ++i) m_ownWide[i] = static_cast<char16_t>(LoadLe16(units + 2 * i));
    m_stream.SetPosition(m_stream.Position() + count * 2);
  }
  return m_ownWide.c_str();
}

void CHXSimpleStreamDecoder::ReadAnsi(char* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return;
  const char* text = ReadAnsi();
  // This is the length of the converted text after ReadAnsi cut it at its first 0. For example, 40
  // bytes into capacity 16 copies 15.
  const size_t copied = std::min<size_t>(m_ownAnsi.size(), capacity - 1);
  std::memcpy(buffer, text, copied);
  buffer[copied] = 0;
}

const char* CHXSimpleStreamDecoder::ReadAnsi() {
  const char16_t* wide = ReadWide();
  m_ownAnsi = m_stream.Codec().ToAnsi(wide, m_stream.CodePage());
  // A converter may map a unit to a 0 byte; the text ends there, as the caller will read it.
  m_ownAnsi.resize(std::strlen(m_ownAnsi.c_str()));
  return m_ownAnsi.c_str();
}

uint32_t CHXSimpleStreamDecoder::ReadBytes(uint8_t* buffer, uint32_t capacity) {
  const uint32_t count = ReadCount();
  const uint8_t* bytes = count ? Peek(count) : nullptr;
  if (!bytes) return 0;
  // A null buffer still consumes the bytes and returns 0.
  const uint32_t copied = buffer ? std::min(count, capacity) : 0;
  if (copied) std::memcpy(buffer, bytes, copied);
  m_stream.SetPosition(m_stream.Position() + count);
  return copied;
}

void CHXSimpleStreamDecoder::Close() {
  m_ownWide = std::u16string();
  m_ownAnsi = std::string();
}
