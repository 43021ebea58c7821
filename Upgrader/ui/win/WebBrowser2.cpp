#include "ui/win/WebBrowser2.h"

#include <oleauto.h>

#include "framework/ControlContainer.h"
#include "framework/TextConvert.h"

namespace kd {

bool CWebBrowser2::Attach(HWND host) {
  m_hWnd = host;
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
  if (!url.bstrVal) return;
  m_browser->Navigate2(&url, nullptr, nullptr, nullptr, nullptr);
  VariantClear(&url);
}

}  // namespace kd
