#pragma once
// A small top-level window that hosts skinned controls the way the launcher's main window does:
// it passes its controls' notifications back to them, paints a plain background and then the
// buttons' faces, and repaints the combo box over it.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/skin/win/ButtonST.h"
#include "ui/skin/win/KarduneCombo.h"

namespace kdtest {

class SkinHost {
public:
  SkinHost(int width, int height, COLORREF background);
  ~SkinHost();
  SkinHost(const SkinHost&) = delete;
  SkinHost& operator=(const SkinHost&) = delete;

  HWND Hwnd() const { return hwnd_; }
  // A push button child, subclassed onto `button`, which the host paints.
  HWND AddButton(kd::CButtonST& button, int id);
  // An owner-drawn sorted drop-down list child without strings, subclassed onto `combo`.
  HWND AddCombo(kd::CKarduneCombo& combo, int id, int x, int y, int w, int h);
  // Handles every message waiting for this thread.
  static void Pump();
  // WM_COMMAND notifications the host received, as (control id, code).
  std::vector<std::pair<int, int>> commands;

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc);

  HWND hwnd_ = nullptr;
  COLORREF background_;
  int width_, height_;
  std::vector<kd::CButtonST*> buttons_;
  std::vector<HWND> combos_;
};

}  // namespace kdtest
