// Prints, as shell assignments for scripts/lib/player.sh, where the main window puts the controls
// a player clicks and how large the launcher's windows are:
//
//   kd-skin-layout.exe [--dpi N] <path of Upgrader.exe>
//
// Positions come from the launcher's own layout table, sizes from the bitmaps in the given
// Upgrader.exe: the windows take their background picture's size, a button its hover face's.
// With --dpi, everything is given as the launcher draws it on this display at N DPI: each window
// at its own scale for N, capped to fit the work area of the display.
// Exit status 1 (and nothing printed) when a bitmap cannot be read; 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

#include "framework/ScopedGdiObject.h"
#include "framework/ScopedHandle.h"
#include "res/resource.h"
#include "ui/skin/SkinScale.h"
#include "ui/skin/win/KarduneCombo.h"
#include "ui/win/SkinLayout.h"

namespace {

using kd::skin::SkinScale;

std::optional<kd::skin::Size> BitmapSize(HMODULE module, int id) {
  kd::ScopedBitmap bitmap(
      static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap.Get(), sizeof(bm), &bm) != sizeof(bm)) return std::nullopt;
  return kd::skin::Size{bm.bmWidth, bm.bmHeight};
}

const char* ButtonName(int id) {
  switch (id) {
    case IDC_EXIT: return "EXIT";
    case IDC_GAMESTART: return "START";
    case IDC_HOMEPAGE: return "HOME";
    case IDC_REGISTER: return "REGISTER";
  }
  return nullptr;
}

// The primary display's work area in device pixels (the virtual display has one monitor).
kd::skin::Size WorkArea() {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return {};
  return kd::skin::Size{work.right - work.left, work.bottom - work.top};
}

// "--dpi N" with N a whole number from 1 to 9999; 0 for anything else.
int ParseDpi(const wchar_t* text) {
  wchar_t* end = nullptr;
  const long dpi = std::wcstol(text, &end, 10);
  return end != text && *end == L'\0' && dpi >= 1 && dpi <= 9999 ? static_cast<int>(dpi) : 0;
}

int Usage() {
  std::fputs("usage: kd-skin-layout.exe [--dpi N] <path of Upgrader.exe>\n", stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int dpi = SkinScale::kBaseDpi;
  int next = 1;
  if (argc == 4 && std::wcscmp(argv[1], L"--dpi") == 0) {
    dpi = ParseDpi(argv[2]);
    if (dpi == 0) return Usage();
    next = 3;
  }
  if (argc != next + 1) return Usage();
  kd::ScopedModule launcher(
      LoadLibraryExW(argv[next], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!launcher) {
    std::fprintf(stderr, "kd-skin-layout: cannot load %ls (error %lu)\n", argv[next], GetLastError());
    return 1;
  }
  const std::optional<kd::skin::Size> splash = BitmapSize(launcher.Get(), IDB_SPLASH_BG);
  const std::optional<kd::skin::Size> main = BitmapSize(launcher.Get(), IDB_BG);
  if (!splash || !main) {
    std::fputs("kd-skin-layout: no window background in the launcher\n", stderr);
    return 1;
  }
  const kd::skin::Size work = WorkArea();
  const SkinScale splashScale = kd::skin::ScaleForDisplay(dpi, *splash, work);
  const SkinScale mainScale = kd::skin::ScaleForDisplay(dpi, *main, work);

  std::string out;
  char line[128];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof(line), format, values...);
    out += line;
  };
  auto addRect = [&](const char* name, kd::skin::Rect rect) {
    const kd::skin::Rect r = mainScale.Of(rect);
    add("KD_%s_X=%d\nKD_%s_Y=%d\nKD_%s_W=%d\nKD_%s_H=%d\n", name, r.left, name, r.top, name, r.Width(), name,
        r.Height());
  };
  const kd::skin::Size splashSize = splashScale.Of(*splash);
  const kd::skin::Size mainSize = mainScale.Of(*main);
  add("KD_SPLASH_SIZE=%dx%d\n", splashSize.width, splashSize.height);
  add("KD_MAIN_SIZE=%dx%d\n", mainSize.width, mainSize.height);
  for (const kd::skin::ButtonLayout& button : kd::skin::kButtons) {
    const char* name = ButtonName(button.id);
    const std::optional<kd::skin::Size> face = BitmapSize(launcher.Get(), button.hover);
    if (!name || !face) {
      std::fprintf(stderr, "kd-skin-layout: button %d has no name or no hover face\n", button.id);
      return 1;
    }
    addRect(name, {button.x, button.y, button.x + face->width, button.y + face->height});
  }
  const RECT& combo = kd::skin::kLanguageCombo;
  addRect("COMBO", {static_cast<int>(combo.left), static_cast<int>(combo.top), static_cast<int>(combo.right),
                    static_cast<int>(combo.bottom)});
  add("KD_ITEM_H=%d\n", mainScale.Length(kd::CKarduneCombo::kItemHeight));
  std::fputs(out.c_str(), stdout);
  return 0;
}
