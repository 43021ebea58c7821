/*
 * Forwards the launcher's portal operations to the CHXManager singleton. Plain exports go straight
 * through. The other operations build a function object and run it through CallHXFunc, which
 * serializes the calls and returns 0 on failure.
 */
#include "portal/win/HXCOClientObject.h"

#include <memory>
#include <new>

#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSetLocaleFunc.h"
#include "portal/win/HXManager.h"

uint32_t CHXCOClientObject::SetPatchOption(uint32_t option) {
  // The library's signed result is passed on bit for bit, so -1 arrives as 0xFFFFFFFF, which is
  // still nonzero.
  return static_cast<uint32_t>(CHXManager::GetInstance().SetPatchOption(option));
}

int CHXCOClientObject::SetLocale(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail) {
  CHXManager& manager = CHXManager::GetInstance();
  if (manager.SetLocaleAndRegion(locale, region, error, detail) == 0) return 0;
  CHXSetLocaleFunc function(locale, region);
  // Locale and region were accepted, but the result is 1 only if the locale function object also
  // succeeds.
  if (manager.CallHXFunc(&function) != 0) return 1;
  if (error) *error = kLocaleFuncRefused;
  if (detail) *detail = 0;
  return 0;
}

uint32_t CHXCOClientObject::IsHGMInstalled() {
  CHXIsHGMInstalledFunc function;
  return CHXManager::GetInstance().CallHXFunc(&function) != 0 ? function.m_nInstalled : 0;
}

uint32_t CHXCOClientObject::ExecuteHGMPatcher(const PatchRequest& request) {
  // About 34 KB of fixed buffers: kept off the caller's stack, which may be a window procedure's.
  const std::unique_ptr<CHXExecuteHGMPatcherFunc> function(new (std::nothrow) CHXExecuteHGMPatcherFunc(request));
  // A failed allocation counts as a failed call path and gives 0.
  if (!function) return 0;
  return CHXManager::GetInstance().CallHXFunc(function.get());
}
