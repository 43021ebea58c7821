#pragma once
// The application object: one per process, constructed during static initialisation.
// The entry point calls InitInstance; a false result ends the process without a message loop.
#include <windows.h>

#include <string>

namespace kd {

class CDialog;

class CWinApp {
public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return FALSE; }
  // Runs the message loop when InitInstance returned true; returns the exit code.
  virtual int Run();

  // Called once by the entry point before InitInstance.
  void Attach(HINSTANCE instance);

  HINSTANCE Instance() const { return m_hInstance; }
  // The module's file name without folder and extension.
  const std::string& AppName() const { return m_strAppName; }
  // The application's main window while it runs (borrowed); owns the framework's message boxes.
  CDialog* m_pMainWnd = nullptr;

  static CWinApp* Current();

private:
  HINSTANCE m_hInstance = nullptr;
  std::string m_strAppName;
};

// The module the launcher's resources live in: the application's instance, or the process's
// main module before the application is attached (tests that run windows without it).
HINSTANCE AfxGetResourceHandle();

// The entry point's work, kept out of WinMain so that it can be called from tests.
// The command line is not taken here: the application reads it once, whole, itself.
int RunApplication(HINSTANCE instance);

}  // namespace kd
