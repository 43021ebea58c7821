#pragma once
// The banner browser: a thin view over the Web Browser control that the dialog template hosts.
//
// Why it is built this way: the launcher only ever tells the control which address to load.
// It reads nothing back and handles none of the control's events, so there is no event sink,
// no client site of our own and no dispatch plumbing here: the system's ATL host window
// ("AtlAxWin") creates and sites the control, and this class keeps one IWebBrowser2 reference
// to call Navigate2 on. A page can therefore never drive the launcher.
#include <windows.h>
#include <exdisp.h>

#include <string>

#include "framework/ScopedComPtr.h"

namespace kd {

class CWebBrowser2 {
public:
  CWebBrowser2() = default;
  CWebBrowser2(const CWebBrowser2&) = delete;
  CWebBrowser2& operator=(const CWebBrowser2&) = delete;

  // Binds to the control hosted in `host`; false when there is none.
  bool Attach(HWND host);
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Loads an address given in the ANSI code page (the empty address included); the outcome
  // is not looked at.
  void Navigate2(const std::string& address);

private:
  HWND m_hWnd = nullptr;
  ScopedComPtr<IWebBrowser2> m_browser;
};

}  // namespace kd
