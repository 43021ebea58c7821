/*
 * Keeps both cipher objects in static storage and builds the registry's table once, on the first
 * Get, through function-local static initialization. Lookups scan the table in order and give null
 * when nothing matches.
 */
#include "portal/StreamCryptorRegistry.h"

namespace {
const CStreamCryptor_v0 g_cipher0;
const CStreamCryptor_v1 g_cipher1;
}  // namespace

CStreamCryptorRegistry::CStreamCryptorRegistry()
    : m_table{&g_cipher0, &g_cipher1}, m_nDefaultId(g_cipher1.GetId()) {}

const CStreamCryptorRegistry& CStreamCryptorRegistry::Get() {
  static const CStreamCryptorRegistry registry;
  return registry;
}

const CStreamCryptor* CStreamCryptorRegistry::FindById(uint8_t id) const {
  for (const CStreamCryptor* c : m_table)
    if (c->GetId() == id) return c;
  return nullptr;
}

const CStreamCryptor* CStreamCryptorRegistry::FindByHeaderMagic(uint32_t magic) const {
  for (const CStreamCryptor* c : m_table)
    if (c->GetHeaderMagic() == magic) return c;
  return nullptr;
}
