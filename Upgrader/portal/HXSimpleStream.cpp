/*
 * Manages the envelope block. Reserve grows it in whole pages while keeping four bytes free for
 * the trailer, and the encoder appends through Reserve and Advance. ApplyCipher scrambles the
 * finished payload, and FinishEnvelope writes the magics and length around it. AttachReply checks
 * a reply envelope, copies it and descrambles it. Clear keeps the lost-write mark, so a request
 * with a dropped write stays refused; only Reset forgets it.
 */
#include "portal/HXSimpleStream.h"

#include <cstring>
#include <new>

#include "portal/LittleEndian.h"
#include "portal/StreamCryptorRegistry.h"

using namespace kd::portal;

namespace {
// Largest multiple of a page not above `bytes`, plus one page; 0 when that overflows 32 bits.
uint32_t PagesFor(uint64_t bytes) {
  // A page is always added, even on an exact multiple: 1036 bytes give 4096 and 4096 give 8192.
  const uint64_t size = bytes / CHXSimpleStream::kPage * CHXSimpleStream::kPage + CHXSimpleStream::kPage;
  return size > UINT32_MAX ? 0 : static_cast<uint32_t>(size);
}
}  // namespace

CHXSimpleStream::CHXSimpleStream(uint32_t room) { Reserve(room); }

void CHXSimpleStream::Clear() {
  m_pBuffer.reset();
  m_pBorrowed = nullptr;
  m_nLength = m_nCapacity = m_nPosition = 0;
  m_bValid = false;
  m_nCipherId = 0;
}

void CHXSimpleStream::Reset() {
  Clear();
  m_bLostWrite = false;
}

bool CHXSimpleStream::Reserve(uint32_t k) {
  // A borrowed block is never written, so it is dropped and a fresh block is allocated.
  if (m_pBorrowed || !m_bValid) Clear();
  if (!m_pBuffer) {
    const uint32_t size = PagesFor(uint64_t{k} + kEnvelopeOverhead);
    m_pBuffer.reset(size ? new (std::nothrow) uint8_t[size] : nullptr);
    if (!m_pBuffer) {
      Clear();
      m_bLostWrite = true;
      return false;
    }
    m_nCapacity = size;
    m_nLength = 0;
    // The first 8 bytes stay free for the magic and length that FinishEnvelope fills in.
    m_nPosition = kPayloadOffset;
    m_bValid = true;
    return true;
  }
  // Example: with capacity 4096, position 4000 and k 100, 4092 < 4100, so the block grows to
  // PagesFor(4104) = 8192.
  if (uint64_t{m_nCapacity} - 4 >= uint64_t{m_nPosition} + k) return true;
  const uint32_t size = PagesFor(uint64_t{m_nPosition} + k + 4);
  std::unique_ptr<uint8_t[]> grown(size ? new (std::nothrow) uint8_t[size] : nullptr);
  if (!grown) {
    // The old block is released too, so everything written so far is gone.
    Clear();
    m_bLostWrite = true;
    return false;
  }
  std::memcpy(grown.get(), m_pBuffer.get(), m_nPosition);
  m_pBuffer = std::move(grown);
  m_nCapacity = size;
  return true;
}

void CHXSimpleStream::Advance(uint32_t k) {
  m_nPosition += k;
  m_nLength += k;
}

void CHXSimpleStream::Borrow(const uint8_t* envelope, uint32_t length) {
  Reset();
  if (!envelope) return;
  m_pBorrowed = envelope;
  m_nLength = length;
  m_nCapacity = length + kPayloadOffset;
  m_nPosition = kPayloadOffset;
  m_bValid = true;
}

int CHXSimpleStream::ApplyCipher(uint8_t id) {
  m_nCipherId = id;
  const CStreamCryptor* cipher = CStreamCryptorRegistry::Get().FindById(id);
  if (!cipher) return 0;
  // Scrambling what is left after a lost write would send half an object.
  if (!m_bValid || m_bLostWrite || m_pBorrowed) return 0;
  // Room for the scrambled size is reserved at the position, which after serialization is the
  // payload end.
  const uint32_t grow = cipher->GetEncryptedSize(m_nLength) - m_nLength;
  if (!Reserve(grow)) return 0;
  uint32_t length = m_nLength;
  if (cipher->Encrypt(m_pBuffer.get() + kPayloadOffset, m_nCapacity - kPayloadOffset, length) != kCryptOk)
    return 0;
  m_nLength = length;
  // The position moves to the end of the scrambled payload, where FinishEnvelope puts the trailer.
  m_nPosition = length + kPayloadOffset;
  return 1;
}

const uint8_t* CHXSimpleStream::FinishEnvelope() {
  const CStreamCryptor* cipher = CStreamCryptorRegistry::Get().FindById(m_nCipherId);
  // Length + 12 is checked in 64 bits against the block, so the trailer store stays inside it.
  if (!cipher || !m_bValid || m_bLostWrite || m_pBorrowed || uint64_t{m_nLength} + kEnvelopeOverhead > m_nCapacity)
    return nullptr;
  uint8_t* buffer = m_pBuffer.get();
  StoreLe32(buffer, cipher->GetHeaderMagic());
  StoreLe32(buffer + 4, m_nLength);
  StoreLe32(buffer + kPayloadOffset + m_nLength, cipher->GetTrailerMagic());
  return buffer;
}

int CHXSimpleStream::AttachReply(const uint8_t* envelope, size_t available) {
  // A null envelope returns before Reset and leaves the stream as it was.
  if (!envelope) return 0;
  Reset();
  if (available < kEnvelopeOverhead) return 0;
  const CStreamCryptor* cipher = CStreamCryptorRegistry::Get().FindByHeaderMagic(LoadLe32(envelope));
  const uint32_t n = LoadLe32(envelope + 4);
  // The length field is outside input: it must leave room for the trailer inside what we were
  // given, and N + 12 must not wrap.
  if (!cipher || n > UINT32_MAX - kEnvelopeOverhead || n > available - kEnvelopeOverhead) return 0;
  // With 100 bytes available, n may be at most 88, which puts the trailer at offsets 96 to 99; 89
  // is refused above.
  if (LoadLe32(envelope + kPayloadOffset + n) != cipher->GetTrailerMagic()) return 0;

  m_pBuffer.reset(new (std::nothrow) uint8_t[uint64_t{n} + kEnvelopeOverhead]);
  if (!m_pBuffer) {
    Reset();
    return 0;
  }
  // The whole envelope is copied, so the caller may release the reply block once this returns.
  std::memcpy(m_pBuffer.get(), envelope, uint64_t{n} + kEnvelopeOverhead);
  m_nCapacity = n + kEnvelopeOverhead;
  m_nLength = n;
  m_nPosition = kPayloadOffset;
  m_nCipherId = cipher->GetId();
  m_bValid = true;
  // A reply under cipher id 0 is used as received.
  if (m_nCipherId != 0) {
    // A payload that fails descrambling is left as received; the decoder's class check decides.
    uint32_t length = m_nLength;
    if (cipher->Decrypt(m_pBuffer.get() + kPayloadOffset, m_nLength, length) == kCryptOk) m_nLength = length;
  }
  return 1;
}
