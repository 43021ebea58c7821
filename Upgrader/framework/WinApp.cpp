/*
 * Keeps a pointer to the application object, set by its constructor, and runs that object.
 * RunApplication attaches the instance and module name, calls InitInstance, and then runs the
 * message loop; any exception ends the run with 1.
 */
#include "framework/WinApp.h"

#include <vector>

namespace kd {
namespace {
CWinApp* g_app = nullptr;

std::string ModuleBaseName(HINSTANCE instance) {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(instance, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut, so the buffer doubles until the
    // path fits, up to 32768 characters.
    if (n < path.size()) break;
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  std::string name(path.data());
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}
}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  // Only the current object clears the pointer, so destroying an older one leaves a newer one
  // registered.
  if (g_app == this) g_app = nullptr;
}

CWinApp* CWinApp::Current() { return g_app; }

void CWinApp::Attach(HINSTANCE instance) {
  m_hInstance = instance;
  m_strAppName = ModuleBaseName(instance);
}

int CWinApp::Run() {
  MSG msg;
  // Loops only while GetMessageA returns a positive value, so WM_QUIT (0) and an error (-1) both
  // end it.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}

HINSTANCE AfxGetResourceHandle() {
  CWinApp* app = CWinApp::Current();
  return app && app->Instance() ? app->Instance() : GetModuleHandleW(nullptr);
}

int RunApplication(HINSTANCE instance) {
  CWinApp* app = CWinApp::Current();
  if (!app) return 1;
  app->Attach(instance);
  try {
    if (!app->InitInstance()) return 0;
    return app->Run();
  } catch (...) {
    // Nothing may escape into the system's start-up code.
    return 1;
  }
}

}  // namespace kd
