#pragma once
// Reads fields at the stream's position, each read bounded by the payload end (and, in the
// object decoder, by the body end). A failed read of a count or fixed-size value gives 0 and
// leaves the position unchanged; a count whose data runs past the end stays consumed.
#include <cstdint>
#include <string>

#include "portal/HXSimpleStream.h"

class CHXSimpleStreamDecoder {
public:
  explicit CHXSimpleStreamDecoder(CHXSimpleStream& stream) : m_stream(stream) {}
  virtual ~CHXSimpleStreamDecoder() = default;
  CHXSimpleStreamDecoder(const CHXSimpleStreamDecoder&) = delete;
  CHXSimpleStreamDecoder& operator=(const CHXSimpleStreamDecoder&) = delete;

  uint32_t ReadCount();
  uint8_t Read8();
  uint16_t Read16();
  uint32_t Read32();
  uint64_t Read64();
  // Into a buffer of `capacity` units (>= 1): at most capacity - 1 units survive, terminated.
  // Count 0 or no memory empties the buffer; text running past the end leaves it as it was.
  void ReadWide(char16_t* buffer, uint32_t capacity);
  // Into the decoder's own block, valid until the next such read or Close; empty on failure.
  const char16_t* ReadWide();
  // Converted with the stream's code page into `capacity` bytes (>= 1), always terminated.
  void ReadAnsi(char* buffer, uint32_t capacity);
  const char* ReadAnsi();
  // Copies min(count, capacity) bytes and returns that number; 0 on failure.
  uint32_t ReadBytes(uint8_t* buffer, uint32_t capacity);

  // Releases the decoder's blocks.
  virtual void Close();

  // Bytes from the position to where reads must stop (the body end in an object decoder).
  uint64_t Remaining() const;

protected:
  // Offset where reads must stop.
  virtual uint64_t ReadEnd() const { return m_stream.PayloadEnd(); }
  bool Fits(uint64_t size) const;
  // The k bytes at the position, or null when they do not fit; the position is not moved.
  const uint8_t* Peek(uint64_t size) const;

  CHXSimpleStream& m_stream;

private:
  std::u16string m_ownWide;
  std::string m_ownAnsi;
};
