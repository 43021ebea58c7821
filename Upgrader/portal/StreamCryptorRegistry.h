#pragma once
// The process-wide table of ciphers, in ascending id order: cipher 0, then cipher 1 (the default
// for requests). Created on first use, never destroyed.
#include <cstdint>

#include "portal/StreamCryptor.h"

class CStreamCryptorRegistry {
public:
  static const CStreamCryptorRegistry& Get();

  const CStreamCryptor* FindById(uint8_t id) const;
  // The first cipher, by ascending id, whose header magic is this word.
  const CStreamCryptor* FindByHeaderMagic(uint32_t magic) const;
  uint8_t GetDefaultId() const { return m_nDefaultId; }

private:
  CStreamCryptorRegistry();

  static constexpr int kCount = 2;
  const CStreamCryptor* m_table[kCount];
  uint8_t m_nDefaultId;
};
