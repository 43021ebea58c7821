#pragma once
// The portal operator's closed library, hxcogame.dll, loaded by full path from the launcher's
// own folder and nowhere else: the launcher runs elevated, so a copy planted in the working
// directory or on PATH must never run. It is loaded on first use rather than at process start,
// so that a missing or incomplete library ends start-up with the launcher's own message instead
// of the loader's. All five exports must be present; all take 32-bit stack arguments that the
// caller removes.
#include <windows.h>

#include <cstdint>

#include "framework/ScopedHandle.h"
#include "portal/HXLibrary.h"

namespace kd::portal {

class HXCOLibrary final : public IHXLibrary {
public:
  static constexpr const wchar_t* kFileName = L"hxcogame.dll";

  // Loads the library from the launcher's folder if it is not loaded yet; false when it or one
  // of its exports is missing.
  bool Load();

  int32_t CallHXFunction(uint32_t functionCode, const uint8_t* envelope, uint32_t cipherId,
                         uint8_t** reply, uint32_t* capacity) override;
  void MemoryFree(uint8_t* block) override;
  // Both 0 when the library is not loaded.
  int32_t SetLocaleAndRegion(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail);
  int32_t SetPatchOption(uint32_t option);

private:
  using CallHXFunctionFn = int32_t(__cdecl*)(uint32_t, const uint8_t*, uint32_t, uint8_t**, uint32_t*);
  using MemoryFreeFn = int32_t(__cdecl*)(void*);
  using SetLocaleAndRegionFn = int32_t(__cdecl*)(uint32_t, uint32_t, uint32_t*, uint32_t*);
  using SetPatchOptionFn = int32_t(__cdecl*)(uint32_t);
  using SetVersionFileUrlAFn = int32_t(__cdecl*)(const char*);

  ScopedModule m_module;  // kept until the process ends
  CallHXFunctionFn m_pCallHXFunction = nullptr;
  MemoryFreeFn m_pMemoryFree = nullptr;
  SetLocaleAndRegionFn m_pSetLocaleAndRegion = nullptr;
  SetPatchOptionFn m_pSetPatchOption = nullptr;
};

}  // namespace kd::portal
