/*
 * Loads the library once from the main module's folder, resolves its exports and forwards calls
 * through the stored pointers. Until Load succeeds every pointer stays null, so each wrapper
 * returns 0 or does nothing instead of calling through.
 */
#include "portal/win/HXCOLibrary.h"

#include <string>

#include "portal/win/MainModuleFolder.h"

namespace kd::portal {
namespace {
template <typename Fn>
Fn Export(HMODULE module, const char* name) {
  // GetProcAddress gives null for an absent export. The cast through void* turns its generic
  // pointer into the typed one.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

bool HXCOLibrary::Load() {
  if (m_module) return true;
  const std::wstring folder = MainModuleFolder();
  // Without a folder there is no full path to load from, so Load fails.
  if (folder.empty()) return false;
  const std::wstring path = folder + L"\\" + kFileName;
  // A full path loads that file only; the flags keep the library's own imports to its folder
  // and the system folder.
  ScopedModule module(
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32));
  if (!module) return false;
  const HMODULE h = module.Get();
  const auto call = Export<CallHXFunctionFn>(h, "HXCO_CallHXFunction");
  const auto memoryFree = Export<MemoryFreeFn>(h, "HXCO_MemoryFree");
  const auto locale = Export<SetLocaleAndRegionFn>(h, "HXCO_SetLocaleAndRegion");
  const auto patch = Export<SetPatchOptionFn>(h, "HXCO_SetPatchOption");
  const auto url = Export<SetVersionFileUrlAFn>(h, "HXCO_SetVersionFileUrlA");
  // A missing export ends Load here before any member is touched, so a failed Load leaves the
  // object unchanged and a later call tries again.
  if (!call || !memoryFree || !locale || !patch || !url) return false;
  m_pCallHXFunction = call;
  m_pMemoryFree = memoryFree;
  m_pSetLocaleAndRegion = locale;
  m_pSetPatchOption = patch;
  // The module is stored last, so the early return at the top reports success only after every
  // pointer has been set.
  m_module = std::move(module);
  return true;
}

int32_t HXCOLibrary::CallHXFunction(uint32_t functionCode, const uint8_t* envelope, uint32_t cipherId,
                                    uint8_t** reply, uint32_t* capacity) {
  // This is null until Load succeeds, and 0 then reads as a failed call.
  if (!m_pCallHXFunction) return 0;
  return m_pCallHXFunction(functionCode, envelope, cipherId, reply, capacity);
}

void HXCOLibrary::MemoryFree(uint8_t* block) {
  if (m_pMemoryFree) m_pMemoryFree(block);
}

int32_t HXCOLibrary::SetLocaleAndRegion(uint32_t locale, uint32_t region, uint32_t* error, uint32_t* detail) {
  return m_pSetLocaleAndRegion ? m_pSetLocaleAndRegion(locale, region, error, detail) : 0;
}

int32_t HXCOLibrary::SetPatchOption(uint32_t option) {
  return m_pSetPatchOption ? m_pSetPatchOption(option) : 0;
}

}  // namespace kd::portal
