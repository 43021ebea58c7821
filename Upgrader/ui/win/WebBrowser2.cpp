/*
 * Creates or adopts the ATL host of the banner's Web Browser control, keeps its IWebBrowser2
 * interface and sends addresses to it; Create builds the host from the template entry and ends in
 * Attach, and Navigate2 does nothing until Attach has bound an interface.
 */
#include "ui/win/WebBrowser2.h"

#include <oleauto.h>

#include "framework/ControlContainer.h"
#include "framework/TextConvert.h"
#include "framework/WinApp.h"

namespace kd {

bool CWebBrowser2::Create(HWND parent, const TemplateControl& control, const RECT& place) {
  AfxEnableControlContainer();
  // Each char is widened to one wchar_t as it stands, so the class name and title are read as
  // plain ASCII.
  const std::wstring className(control.className.begin(), control.className.end());
  const std::wstring title(control.title.begin(), control.title.end());
  // The dialog manager adds WS_EX_NOPARENTNOTIFY to every control it creates.
  HWND host = CreateWindowExW(control.exStyle | WS_EX_NOPARENTNOTIFY, className.c_str(), title.c_str(), control.style,
                              place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(control.id)), AfxGetResourceHandle(),
                              nullptr);
  if (!host) return false;
  // Moves the late-made host to the top of its siblings, which also puts it first in the tab
  // order, as in the template.
  SetWindowPos(host, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return Attach(host);
}

bool CWebBrowser2::Attach(HWND host) {
  m_hWnd = host;
  // Dropped first, so a failed bind leaves no interface from an earlier host.
  m_browser.Reset();
  ScopedComPtr<IUnknown> control(AxGetControl(host));
  if (!control) return false;
  return SUCCEEDED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(m_browser.Receive())));
}

void CWebBrowser2::Navigate2(const std::string& address) {
  if (!m_browser) return;
  const std::wstring wide = NarrowToWide(address);
  VARIANT url;
  VariantInit(&url);
  url.vt = VT_BSTR;
  url.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  // When the string cannot be allocated, nothing is loaded and nothing needs freeing.
  if (!url.bstrVal) return;
  m_browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
  VariantClear(&url);
}

}  // namespace kd
