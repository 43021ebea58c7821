#pragma once
// The process-wide owner of the portal call path: the 1 MiB reply buffer offered to every call,
// the call lock that serializes every call into the closed library, and the code page of the
// ANSI texts that function objects carry.
#include <cstdint>
#include <memory>

#include "portal/HXFunc.h"
#include "portal/HXSingleton.h"
#include "portal/win/CriticalSection.h"
#include "portal/win/HXCOLibrary.h"

class CHXManager : public CHXSingleton<CHXManager> {
public:
  static constexpr uint32_t kReplyBufferSize = 1048576;

  // Runs one call under the call lock; the decoded result code, 0 on any failure.
  uint32_t CallHXFunc(CHXFunc* function);
  // The library's plain exports, under the same lock; 0 when the library cannot be loaded.
  int32_t SetPatchOption(uint32_t option);
  int32_t SetLocaleAndRegion(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail);

private:
  friend class CHXSingleton<CHXManager>;
  CHXManager() noexcept;

  // Under the call lock: loads the library and the reply buffer if they are still missing.
  bool Ready();

  std::unique_ptr<uint8_t[]> m_pReplyBuffer;
  kd::portal::CriticalSection m_csCall;
  uint32_t m_nCodePage = 0;
  kd::portal::HXCOLibrary m_library;
};
