#pragma once
// The two stream ciphers of the envelope payload. Cipher 0 passes the bytes through; cipher 1
// chains them with a random key byte, reverses them behind a small trailer (filler, key, cipher
// id) and appends a 16-bit check value.
#include <cstdint>

namespace kd::portal {

// Status values of Encrypt and Decrypt.
enum CryptorStatus : int32_t {
  kCryptOk = 0,
  kCryptNoMemory = -1,
  kCryptCheckMismatch = -2,
  kCryptIdMismatch = -3,
  kCryptNoRoom = -4,
};

// ((255 - sum mod 256) * 2) | xor of the bytes: at most 0x1FF.
uint16_t StreamCheckValue(const uint8_t* data, uint32_t size);

}  // namespace kd::portal

class CStreamCryptor {
public:
  virtual ~CStreamCryptor() = default;
  // Scrambles length bytes in place; room is the space at data. length becomes the scrambled size.
  virtual int32_t Encrypt(uint8_t* data, uint32_t room, uint32_t& length) const = 0;
  // The reverse; length becomes the plain size. Never reads outside data[0 .. length).
  virtual int32_t Decrypt(uint8_t* data, uint32_t room, uint32_t& length) const = 0;
  virtual uint8_t GetId() const = 0;
  virtual uint32_t GetHeaderMagic() const = 0;
  virtual uint32_t GetTrailerMagic() const = 0;
  virtual uint32_t GetEncryptedSize(uint32_t n) const = 0;
};

class CStreamCryptor_v0 final : public CStreamCryptor {
public:
  int32_t Encrypt(uint8_t* data, uint32_t room, uint32_t& length) const override;
  int32_t Decrypt(uint8_t* data, uint32_t room, uint32_t& length) const override;
  uint8_t GetId() const override { return 0; }
  uint32_t GetHeaderMagic() const override { return 0x001FCA34; }
  uint32_t GetTrailerMagic() const override { return 0x008A119E; }
  uint32_t GetEncryptedSize(uint32_t n) const override { return n; }
};

class CStreamCryptor_v1 final : public CStreamCryptor {
public:
  static constexpr uint32_t kOverhead = 10;

  int32_t Encrypt(uint8_t* data, uint32_t room, uint32_t& length) const override;
  int32_t Decrypt(uint8_t* data, uint32_t room, uint32_t& length) const override;
  uint8_t GetId() const override { return 1; }
  uint32_t GetHeaderMagic() const override { return 0x0A98C32A; }
  uint32_t GetTrailerMagic() const override { return 0x820A9E12; }
  uint32_t GetEncryptedSize(uint32_t n) const override { return n + kOverhead; }
};
