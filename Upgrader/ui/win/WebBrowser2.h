#pragma once
// The banner browser: a thin view over the Web Browser control that the dialog template hosts.
//
// Why it is built this way: the launcher only ever tells the control which address to load.
// It reads nothing back and handles none of the control's events, so there is no event sink,
// no client site of our own and no dispatch plumbing here: the system's ATL host window
// ("AtlAxWin") creates and sites the control, and this class keeps one IWebBrowser2 reference
// to call Navigate2 on. A page can therefore never drive the launcher.
//
// The host comes from the dialog template, either created with the dialog or, by Create, later
// and by hand from the template's description of it: the main window shows before the control
// (and COM, which it needs) exists.
#include <windows.h>
#include <exdisp.h>

#include <string>

#include "framework/ScopedComPtr.h"
#include "ui/DialogTemplate.h"

namespace kd {

class CWebBrowser2 {
public:
  CWebBrowser2() = default;
  CWebBrowser2(const CWebBrowser2&) = delete;
  CWebBrowser2& operator=(const CWebBrowser2&) = delete;

  // Binds to the control hosted in `host`; false when there is none.
  bool Attach(HWND host);
  // Creates the host as the dialog manager would from `control` (its template entry), as a
  // child of `parent` at `place` (client pixels), first in the parent's Z and tab order as the
  // template puts it, and binds to it. Starts COM and the host class first if need be. False
  // when no control came up.
  bool Create(HWND parent, const TemplateControl& control, const RECT& place);
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Loads an address given in the ANSI code page (the empty address included); the outcome
  // is not looked at.
  void Navigate2(const std::string& address);

private:
  HWND m_hWnd = nullptr;
  ScopedComPtr<IWebBrowser2> m_browser;
};

}  // namespace kd
