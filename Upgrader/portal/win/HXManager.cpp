#include "portal/win/HXManager.h"

#include <new>

#include "portal/HXCallPath.h"
#include "portal/win/WinAnsiCodec.h"

using kd::portal::ScopedLock;

CHXManager::CHXManager() noexcept : m_pReplyBuffer(new (std::nothrow) uint8_t[kReplyBufferSize]) {}

bool CHXManager::Ready() {
  // A buffer that could not be had at construction is asked for again rather than given up on.
  if (!m_pReplyBuffer) m_pReplyBuffer.reset(new (std::nothrow) uint8_t[kReplyBufferSize]);
  return m_pReplyBuffer && m_library.Load();
}

uint32_t CHXManager::CallHXFunc(CHXFunc* function) {
  if (!function) return 0;
  try {
    ScopedLock lock(m_csCall);
    if (!Ready()) return 0;
    return kd::portal::RunHXCall(*function, m_library, {m_pReplyBuffer.get(), kReplyBufferSize}, m_nCodePage,
                                 kd::portal::SystemAnsiCodec());
  } catch (...) {
    // A text conversion that runs out of memory fails the call; nothing crosses into callers.
    return 0;
  }
}

int32_t CHXManager::SetPatchOption(uint32_t option) {
  ScopedLock lock(m_csCall);
  return m_library.Load() ? m_library.SetPatchOption(option) : 0;
}

int32_t CHXManager::SetLocaleAndRegion(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail) {
  ScopedLock lock(m_csCall);
  return m_library.Load() ? m_library.SetLocaleAndRegion(locale, region, error, detail) : 0;
}
