#pragma once
// The packet buffer that holds one envelope while it is built or read: magic and length at
// offsets 0 and 4, the payload from offset 8, and 4 spare bytes kept for the trailer magic.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "portal/AnsiCodec.h"

class CHXSimpleStream {
public:
  static constexpr uint32_t kPayloadOffset = 8;
  static constexpr uint32_t kEnvelopeOverhead = 12;
  static constexpr uint32_t kPage = 4096;
  // AttachReply's bound for a reply whose end is unknown (a block of the library's own).
  static constexpr size_t kUnbounded = static_cast<size_t>(-1);

  CHXSimpleStream() = default;
  // An empty stream with a block that has room for `room` bytes.
  explicit CHXSimpleStream(uint32_t room);
  ~CHXSimpleStream() = default;
  CHXSimpleStream(const CHXSimpleStream&) = delete;
  CHXSimpleStream& operator=(const CHXSimpleStream&) = delete;

  // Releases the block (if it is the stream's own) and clears every field but the code page.
  void Reset();
  // Makes room for a write of k bytes at the position. False when the write must be dropped;
  // the stream is then empty, not valid, and remembers that a write was lost.
  bool Reserve(uint32_t k);
  // Appends k bytes that the caller has already placed at the position (after Reserve).
  void Advance(uint32_t k);
  // Reads a payload of `length` bytes inside someone else's envelope without copying it.
  void Borrow(const uint8_t* envelope, uint32_t length);

  // Scrambles the payload with cipher `id`; 1 on success, 0 on failure.
  int ApplyCipher(uint8_t id);
  // Writes magics and length around the payload; the envelope of Length() + 12 bytes, or null
  // when the stream holds no usable request.
  const uint8_t* FinishEnvelope();
  // Takes over a reply envelope: checks magics and length, copies it and descrambles it. When
  // the reply lies in a buffer of known size, `available` is the number of bytes from
  // `envelope` to that buffer's end, and the envelope must fit in them. 1 accepted, 0 refused.
  int AttachReply(const uint8_t* envelope, size_t available = kUnbounded);

  const uint8_t* Data() const { return m_pBorrowed ? m_pBorrowed : m_pBuffer.get(); }
  uint8_t* MutableData() { return m_pBorrowed ? nullptr : m_pBuffer.get(); }
  bool IsBorrowed() const { return m_pBorrowed != nullptr; }
  uint32_t Length() const { return m_nLength; }
  uint32_t Capacity() const { return m_nCapacity; }
  uint32_t Position() const { return m_nPosition; }
  void SetPosition(uint32_t position) { m_nPosition = position; }
  uint32_t PayloadEnd() const { return m_nLength + kPayloadOffset; }
  bool IsValid() const { return m_bValid; }
  // A write was dropped for lack of memory since the last Reset: the payload is incomplete.
  bool LostWrite() const { return m_bLostWrite; }
  uint8_t CipherId() const { return m_nCipherId; }
  uint32_t CodePage() const { return m_nCodePage; }
  void SetCodePage(uint32_t codePage) { m_nCodePage = codePage; }
  const kd::portal::AnsiCodec& Codec() const { return *m_pCodec; }
  void SetCodec(const kd::portal::AnsiCodec& codec) { m_pCodec = &codec; }

private:
  void Clear();

  std::unique_ptr<uint8_t[]> m_pBuffer;
  const uint8_t* m_pBorrowed = nullptr;  // borrowed: never released, never grown
  uint32_t m_nLength = 0;
  uint32_t m_nCapacity = 0;
  uint32_t m_nPosition = 0;
  bool m_bValid = false;
  bool m_bLostWrite = false;
  uint8_t m_nCipherId = 0;
  uint32_t m_nCodePage = 0;
  const kd::portal::AnsiCodec* m_pCodec = &kd::portal::DefaultAnsiCodec();
};
