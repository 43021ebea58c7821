#pragma once
// Where the main window's skin puts things, in client pixels, and which faces each button has.
#include <windows.h>

#include "res/resource.h"
#include "ui/skin/win/SkinKey.h"

namespace kd::skin {

struct ButtonLayout {
  int id;  // control of the dialog template
  int x, y;
  int normal, hover, pressed;  // bitmap resources
};

// In the order the buttons are set up and painted: Exit, Game Start, Homepage, Register.
inline constexpr ButtonLayout kButtons[] = {
    {IDC_EXIT, 655, 0, IDB_BTN_EXIT_NORMAL, IDB_BTN_EXIT_HOVER, IDB_BTN_EXIT_HOVER},
    {IDC_GAMESTART, 544, 447, IDB_BTN_START_NORMAL, IDB_BTN_START_HOVER, IDB_BTN_START_PRESSED},
    {IDC_HOMEPAGE, 8, 456, IDB_BTN_HOME_NORMAL, IDB_BTN_HOME_HOVER, IDB_BTN_HOME_PRESSED},
    {IDC_REGISTER, 108, 456, IDB_BTN_REGISTER_NORMAL, IDB_BTN_REGISTER_HOVER, IDB_BTN_REGISTER_PRESSED},
};

inline constexpr RECT kLanguageCombo = {419, 454, 419 + 117, 454 + 17};
// The point size of the template's font, which the language box draws its text with.
inline constexpr int kFontPoints = 8;
inline constexpr RECT kLanguageLabel = {288, 451, 288 + 130, 451 + 28};
inline constexpr RECT kBanner = {10, 44, 10 + 710, 44 + 400};

// Face slot and PNG resource of the combo box's images, in the order they are set.
struct ComboFace {
  int slot;
  WORD png;
};
inline constexpr ComboFace kComboFaces[] = {
    {3, IDB_LIST_SELECTED}, {4, IDB_LIST_ITEM}, {0, IDB_COMBO_NORMAL}, {1, IDB_COMBO_HOVER}, {2, IDB_COMBO_DROPPED}};

// The outline's key colour, for 24/32-bit and for 16-bit (5-6-5) backgrounds.
inline constexpr COLORREF kOutlineKey = kKeyColour;
inline constexpr WORD kOutlineKey16 = kKeyColour16;

}  // namespace kd::skin
