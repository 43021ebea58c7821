/*
 * Holds the check value and both ciphers. Cipher 0 leaves data and length alone. Cipher 1 builds a
 * scratch copy of 8 header bytes (filler, id, filler, 32-bit key, filler) followed by the data
 * XOR-chained with the key's low byte. It writes that copy back reversed and appends the check
 * value. Decryption verifies the check, reverses again, matches the id and undoes the chain.
 */
#include "portal/StreamCryptor.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <new>

#include "portal/LittleEndian.h"

namespace kd::portal {

uint16_t StreamCheckValue(const uint8_t* data, uint32_t size) {
  uint8_t sum = 0;
  uint8_t x = 0;
  for (uint32_t i = 0; i < size; ++i) {
    sum = static_cast<uint8_t>(sum + data[i]);
    x ^= data[i];
  }
  // Example: bytes 1 and 2 give sum 3, (255 - 3) * 2 = 504 and xor 3, so the result is 504 | 3 =
  // 507.
  return static_cast<uint16_t>(((255u - sum) * 2u) | x);
}

namespace {

// A small generator with draws of 0 to 32,767. Each scrambling seeds its own; the seed mixes the
// clock with a process-wide counter so that two scramblings within one millisecond still differ.
class Draws {
public:
  Draws() {
    static std::atomic<uint32_t> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    state_ = static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32) ^
             (counter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B9u);
  }
  // Each draw keeps bits 16 to 30 of the new state, which gives the range 0 to 32,767.
  uint32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFF;
  }

private:
  uint32_t state_;
};

}  // namespace
}  // namespace kd::portal

using namespace kd::portal;

int32_t CStreamCryptor_v0::Encrypt(uint8_t*, uint32_t, uint32_t&) const { return kCryptOk; }
int32_t CStreamCryptor_v0::Decrypt(uint8_t*, uint32_t, uint32_t&) const { return kCryptOk; }

int32_t CStreamCryptor_v1::Encrypt(uint8_t* data, uint32_t room, uint32_t& length) const {
  const uint64_t n = length;
  // The comparison is done in 64 bits so a length near 2^32 cannot wrap past it; 3 bytes need a
  // room of at least 13.
  if (room < n + kOverhead) return kCryptNoRoom;
  Draws draws;
  std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[n + kOverhead]);
  const uint32_t key = draws.Next();
  if (!scratch) return kCryptNoMemory;

  scratch[0] = static_cast<uint8_t>(draws.Next());
  scratch[1] = GetId();
  scratch[2] = static_cast<uint8_t>(draws.Next());
  StoreLe32(&scratch[3], key);
  scratch[7] = static_cast<uint8_t>(draws.Next());
  uint8_t previous = 0;
  for (uint64_t i = 0; i < n; ++i) {
    // Each output byte also mixes in the previous output byte, so the chain can be undone from the
    // cipher bytes alone.
    const uint8_t c = static_cast<uint8_t>(data[i] ^ static_cast<uint8_t>(key) ^ previous);
    scratch[8 + i] = c;
    previous = c;
  }
  // After the reversal the header sits at the end, with the id at data[n + 6].
  for (uint64_t j = 0; j < n + 8; ++j) data[j] = scratch[n + 7 - j];
  StoreLe16(data + n + 8, StreamCheckValue(data, static_cast<uint32_t>(n + 8)));
  length = static_cast<uint32_t>(n + kOverhead);
  return kCryptOk;
}

int32_t CStreamCryptor_v1::Decrypt(uint8_t* data, uint32_t /*room*/, uint32_t& length) const {
  // Too short to hold the trailer: refused before any byte is read.
  if (length < kOverhead) return kCryptCheckMismatch;
  const uint32_t m = length - 2;
  if (LoadLe16(data + m) != StreamCheckValue(data, m)) return kCryptCheckMismatch;
  std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[m]);
  if (!scratch) return kCryptNoMemory;
  // This undoes the reversal. Since length >= 10, m is at least 8, so header indexes 1 to 6 exist.
  for (uint32_t i = 0; i < m; ++i) scratch[i] = data[m - 1 - i];
  if (scratch[1] != GetId()) return kCryptIdMismatch;

  // Only the key's low byte took part in the chaining.
  const uint8_t keyByte = static_cast<uint8_t>(LoadLe32(&scratch[3]));
  const uint32_t n = length - kOverhead;
  uint8_t previous = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t c = scratch[8 + i];
    data[i] = static_cast<uint8_t>(c ^ keyByte ^ previous);
    previous = c;
  }
  length = n;
  return kCryptOk;
}
