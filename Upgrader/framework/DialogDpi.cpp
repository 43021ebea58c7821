/*
 * Looks up the per-window DPI-change switches in user32 at run time, so the program still runs
 * where they are missing, and turns them off for a dialog and its controls. It also reads the
 * screen's vertical DPI. Each lookup happens once, on the first call, and the result is kept for
 * the process.
 */
#include "framework/DialogDpi.h"

#include "framework/ScopedGdiObject.h"

namespace kd {
namespace {

using SetDialogBehaviour = BOOL(WINAPI*)(HWND, DIALOG_DPI_CHANGE_BEHAVIORS, DIALOG_DPI_CHANGE_BEHAVIORS);
using SetControlBehaviour = BOOL(WINAPI*)(HWND, DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS,
                                          DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS);

template <typename Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

void KeepDialogLayoutOnDpiChange(HWND dialog) {
  static const auto setDialog = User32Function<SetDialogBehaviour>("SetDialogDpiChangeBehavior");
  static const auto setControl = User32Function<SetControlBehaviour>("SetDialogControlDpiChangeBehavior");
  if (!dialog) return;
  if (setDialog) setDialog(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
  if (!setControl) return;
  // Each flag is set in both the mask and the value, so a control keeps its font and its place
  // when the dialog changes DPI.
  constexpr auto kKeep = static_cast<DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS>(DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT);
  // GW_CHILD and GW_HWNDNEXT walk only the direct children that exist now; a control created later
  // is not covered.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    setControl(child, kKeep, kKeep);
  }
}

}  // namespace kd

namespace kd {

int SystemDpi() {
  const ScopedGetDC screen(nullptr);
  const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  // A failed DC or a zero answer falls back to 96, the standard DPI, so the result is never zero.
  return dpi > 0 ? dpi : 96;
}

}  // namespace kd
