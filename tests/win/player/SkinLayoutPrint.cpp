// Prints, as shell assignments for scripts/lib/player.sh, where the main window puts the controls
// a player clicks and how large the launcher's windows are:
//
//   kd-skin-layout.exe <path of Upgrader.exe>
//
// Positions come from the launcher's own layout table, sizes from the bitmaps in the given
// Upgrader.exe: the windows take their background picture's size, a button its hover face's.
// Exit status 1 (and nothing printed) when a bitmap cannot be read.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "framework/ScopedGdiObject.h"
#include "framework/ScopedHandle.h"
#include "res/resource.h"
#include "ui/skin/win/KarduneCombo.h"
#include "ui/win/SkinLayout.h"

namespace {

std::optional<SIZE> BitmapSize(HMODULE module, int id) {
  kd::ScopedBitmap bitmap(
      static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
  BITMAP bm{};
  if (!bitmap || GetObjectW(bitmap.Get(), sizeof(bm), &bm) != sizeof(bm)) return std::nullopt;
  return SIZE{bm.bmWidth, bm.bmHeight};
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: kd-skin-layout.exe <path of Upgrader.exe>\n", stderr);
    return 2;
  }
  kd::ScopedModule launcher(LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!launcher) {
    std::fprintf(stderr, "kd-skin-layout: cannot load %ls (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  const std::optional<SIZE> splash = BitmapSize(launcher.Get(), IDB_SPLASH_BG);
  const std::optional<SIZE> main = BitmapSize(launcher.Get(), IDB_BG);
  if (!splash || !main) {
    std::fputs("kd-skin-layout: no window background in the launcher\n", stderr);
    return 1;
  }
  std::string out;
  char line[128];
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof(line), format, values...);
    out += line;
  };
  add("KD_SPLASH_SIZE=%ldx%ld\n", splash->cx, splash->cy);
  add("KD_MAIN_SIZE=%ldx%ld\n", main->cx, main->cy);
  for (const kd::skin::ButtonLayout& button : kd::skin::kButtons) {
    const char* name = ButtonName(button.id);
    const std::optional<SIZE> face = BitmapSize(launcher.Get(), button.hover);
    if (!name || !face) {
      std::fprintf(stderr, "kd-skin-layout: button %d has no name or no hover face\n", button.id);
      return 1;
    }
    add("KD_%s_X=%d\nKD_%s_Y=%d\nKD_%s_W=%ld\nKD_%s_H=%ld\n", name, button.x, name, button.y, name, face->cx, name,
        face->cy);
  }
  const RECT& combo = kd::skin::kLanguageCombo;
  add("KD_COMBO_X=%ld\nKD_COMBO_Y=%ld\nKD_COMBO_W=%ld\nKD_COMBO_H=%ld\n", combo.left, combo.top,
      combo.right - combo.left, combo.bottom - combo.top);
  add("KD_ITEM_H=%d\n", kd::CKarduneCombo::kItemHeight);
  std::fputs(out.c_str(), stdout);
  return 0;
}
