#pragma once
// Writes one object's fields at the stream's position. Opened just after the object's header
// word, it remembers where the body length goes and patches it when closed.
#include <cstdint>
#include <string_view>

#include "portal/HXSimpleStream.h"

class CHXSerializableEncoder {
public:
  // Call with the stream's position at the object's body-length field.
  explicit CHXSerializableEncoder(CHXSimpleStream& stream);

  void Write8(uint8_t value);
  void Write16(uint16_t value);
  void Write32(uint32_t value);
  void Write64(uint64_t value);
  // A signed 32-bit value sign-extended into a 64-bit field.
  void WriteInt32As64(int32_t value);
  void WriteCount(uint32_t value);
  void WriteBytes(const uint8_t* data, uint32_t size);
  // Count of UTF-16 units, then the units; null or empty is the single byte 00.
  void WriteWide(std::u16string_view text);
  // Converted with the stream's code page, then written as wide text; null is empty text.
  void WriteAnsi(const char* text);

  // Writes the body length over its placeholder, unless a write was lost meanwhile.
  void Close();

private:
  void WriteRaw(const uint8_t* data, uint32_t size);

  CHXSimpleStream& m_stream;
  uint32_t m_nBodyLength = 0;
  uint32_t m_nLengthOffset;
};
