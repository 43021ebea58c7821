#include "framework/ControlContainer.h"

#include <ole2.h>

#include "framework/ScopedHandle.h"

namespace kd {
namespace {

using AtlAxWinInitFn = BOOL(WINAPI*)();
using AtlAxGetControlFn = HRESULT(WINAPI*)(HWND, IUnknown**);

// The system's ATL library, loaded from the system folder only and kept for the process's life:
// the host windows it registers live as long as their dialogs.
HMODULE AtlModule() {
  static const HMODULE module = LoadLibraryExW(L"atl.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return module;
}

template <typename Fn>
Fn AtlExport(const char* name) {
  HMODULE module = AtlModule();
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

bool AfxEnableControlContainer() {
  static const bool enabled = [] {
    if (FAILED(OleInitialize(nullptr))) return false;
    const auto init = AtlExport<AtlAxWinInitFn>("AtlAxWinInit");
    return init && init();
  }();
  return enabled;
}

IUnknown* AxGetControl(HWND host) {
  // Without a host there is nothing to ask: the library is not loaded for it.
  if (!host) return nullptr;
  const auto get = AtlExport<AtlAxGetControlFn>("AtlAxGetControl");
  IUnknown* control = nullptr;
  if (!get || FAILED(get(host, &control))) return nullptr;
  return control;
}

}  // namespace kd
