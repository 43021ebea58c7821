// The least a Windows program of the launcher's kind costs: a bare Win32 program that shows a
// 727 x 486 pop-up (the main window's size) and, with --splash, first a 534 x 94 pop-up for
// 100 ms (the splash's size and its timer before the version check). No resources, no COM, no
// controls: what remains is the cost of a process, a window class and two windows.
//
// With --click GAME.exe the pop-up holds one push button, under Game Start's control id, whose
// click starts GAME.exe the way the launcher starts the game (same flags, the launcher's own
// start-up information) and ends the program: the least a click that starts the game costs.
#include <windows.h>

#include <cstring>
#include <string>

#include "res/resource.h"

namespace {

constexpr wchar_t kClass[] = L"KarduneFloorWindow";
constexpr UINT_PTR kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 100;

std::string g_game;  // --click: the program the button starts

void StartGame() {
  std::string line = "\"" + g_game + "\" --lc=EN";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  PROCESS_INFORMATION created{};
  if (CreateProcessA(g_game.c_str(), line.data(), nullptr, nullptr, FALSE,
                     CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr, &startup, &created)) {
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
  }
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_GAMESTART && HIWORD(wParam) == BN_CLICKED) {
        StartGame();
        PostQuitMessage(0);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kSplashTimer) {
        KillTimer(window, kSplashTimer);
        PostQuitMessage(0);
      }
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND ShowCentred(HINSTANCE instance, int width, int height, bool withButton = false) {
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window = CreateWindowExW(0, kClass, L"Kardune", WS_POPUP, x, y, width, height, nullptr, nullptr, instance,
                                nullptr);
  if (!window) return nullptr;
  if (withButton) {
    CreateWindowExW(0, L"BUTTON", L"Game Start", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 544, 447, 177, 37, window,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_GAMESTART)), instance, nullptr);
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  return window;
}

void RunMessages() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FloorProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  windowClass.lpszClassName = kClass;
  if (!RegisterClassW(&windowClass)) return 1;

  if (commandLine && std::strstr(commandLine, "--splash")) {
    HWND splash = ShowCentred(instance, 534, 94);
    if (!splash) return 1;
    SetTimer(splash, kSplashTimer, kSplashMilliseconds, nullptr);
    RunMessages();
    DestroyWindow(splash);
  }
  if (const char* click = commandLine ? std::strstr(commandLine, "--click ") : nullptr)
    g_game = click + std::strlen("--click ");
  if (!ShowCentred(instance, 727, 486, !g_game.empty())) return 1;
  RunMessages();
  return 0;
}
