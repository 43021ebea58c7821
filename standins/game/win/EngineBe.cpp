// Our stand-in for the game, Engine_BE.exe. Its command line belongs to the launcher, so it
// takes no options there. Beside itself it
//   - appends one record per run to Engine_BE.log (StartRecord.h: pid, cmdline, cwd, and mutex:
//     created, existed or failed), written only once "Global\KD_GAME" is held, so a reader that
//     sees the record knows the game's mutex is taken;
//   - reads Engine_BE.ini, [Game] RunMilliseconds (default 3000): how long it runs.
// It shows a small window with the command line it got, closes it after that time, and lets the
// mutex go when it ends.
#include <windows.h>

#include <string>

#include "framework/ScopedHandle.h"
#include "win/StandinProcess.h"

namespace {

constexpr wchar_t kWindowClass[] = L"KarduneGameStandin";
constexpr wchar_t kWindowTitle[] = L"Kardune game stand-in";
constexpr UINT kDefaultRunMilliseconds = 3000;
constexpr UINT_PTR kCloseTimer = 1;

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kCloseTimer) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void AddChild(HWND parent, const wchar_t* className, DWORD style, const std::wstring& text, int y, int height) {
  const HWND child = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 10, y, 480, height,
                                     parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// Shows the window until the run time is over (or the window is closed); returns the exit code.
int ShowGameWindow(HINSTANCE instance, int showCommand, UINT runMilliseconds) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassW(&windowClass)) return 1;
  const HWND window = CreateWindowExW(0, kWindowClass, kWindowTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                      CW_USEDEFAULT, CW_USEDEFAULT, 520, 230, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  AddChild(window, L"STATIC", SS_NOPREFIX,
           L"This is the Kardune game stand-in. It closes on its own after " + std::to_wstring(runMilliseconds) +
               L" ms. Its command line:",
           10, 36);
  AddChild(window, L"EDIT", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, GetCommandLineW(),
           50, 130);
  ShowWindow(window, showCommand);
  SetTimer(window, kCloseTimer, runMilliseconds, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

int Run(HINSTANCE instance, int showCommand) {
  const std::wstring folder = kd::standin::OwnFolder();
  const kd::ScopedHandle mutex(CreateMutexW(nullptr, TRUE, L"Global\\KD_GAME"));
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  const char* mutexState = !mutex ? "failed" : existed ? "existed" : "created";

  kd::standin::RecordFields fields = kd::standin::StartFields();
  fields.emplace_back("mutex", mutexState);
  kd::standin::AppendRecord(folder + L"Engine_BE.log", fields);

  const UINT runMilliseconds = GetPrivateProfileIntW(L"Game", L"RunMilliseconds", kDefaultRunMilliseconds,
                                                     (folder + L"Engine_BE.ini").c_str());
  const int exitCode = ShowGameWindow(instance, showCommand, runMilliseconds);
  if (mutex && !existed) ReleaseMutex(mutex.Get());
  return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  try {
    return Run(instance, showCommand);
  } catch (...) {
    return 3;
  }
}
