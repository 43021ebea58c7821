#pragma once
// The launcher's door to the portal's closed client library: one process-wide object, created on
// first use and never destroyed. Every operation returns 0 when the call path fails.
#include <cstdint>

#include "portal/HXSingleton.h"
#include "portal/PatchRequest.h"

class CHXCOClientObject : public CHXSingleton<CHXCOClientObject> {
public:
  using PatchRequest = kd::portal::PatchRequest;

  static CHXCOClientObject& GetInstance() { return CHXSingleton<CHXCOClientObject>::GetInstance(); }

  // Nonzero when the library accepted the option.
  uint32_t SetPatchOption(uint32_t option);
  // 1 on success, 0 on failure; error and detail may be null.
  int SetLocale(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail);
  // The installed flag, or 0 when the call failed.
  uint32_t IsHGMInstalled();
  // Asks the game manager to patch the game; nonzero when it took the request.
  uint32_t ExecuteHGMPatcher(const PatchRequest& request);

  // The error code SetLocale stores when the library took locale and region but refused the
  // locale function object.
  static constexpr uint32_t kLocaleFuncRefused = 3001;

private:
  friend class CHXSingleton<CHXCOClientObject>;
  CHXCOClientObject() noexcept = default;
};
