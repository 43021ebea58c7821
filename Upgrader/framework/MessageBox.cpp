/*
 * Wraps the system message box with the application's name as caption and its main window as
 * owner. It falls back to "Error" and no owner when there is no application, name or main window.
 * String-table texts are read as UTF-16 and converted to the ANSI code page.
 */
#include "framework/MessageBox.h"

#include "framework/Dialog.h"
#include "framework/WinApp.h"

namespace kd {

int AfxMessageBox(HWND owner, const char* text, UINT type) {
  CWinApp* app = CWinApp::Current();
  const char* caption = app && !app->AppName().empty() ? app->AppName().c_str() : "Error";
  return MessageBoxA(owner, text, caption, type);
}

int AfxMessageBox(const char* text, UINT type) {
  CWinApp* app = CWinApp::Current();
  return AfxMessageBox(app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr, text, type);
}

int AfxMessageBox(UINT stringId, UINT type) {
  const std::string text = LoadResourceString(stringId);
  if (text.empty()) return 0;
  return AfxMessageBox(text.c_str(), type);
}

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR); }

std::string LoadResourceString(UINT id) {
  // A zero length asks for a read-only pointer into the resource itself, so no buffer can be too small.
  const wchar_t* text = nullptr;
  const int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
  if (n <= 0 || !text) return {};
  // The first call only measures the result in bytes, since a double-byte code page can need more
  // bytes than characters. n is passed as the length because the text in the resource has no
  // terminating NUL.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, n, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace kd
