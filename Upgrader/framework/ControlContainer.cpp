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
  if (FAILED(OleInitialize(nullptr))) return false;
  const auto init = AtlExport<AtlAxWinInitFn>("AtlAxWinInit");
  return init && init();
}

IUnknown* AxGetControl(HWND host) {
  const auto get = AtlExport<AtlAxGetControlFn>("AtlAxGetControl");
  IUnknown* control = nullptr;
  if (!host || !get || FAILED(get(host, &control))) return nullptr;
  return control;
}

}  // namespace kd
