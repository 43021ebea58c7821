#pragma once
// Which face a skinned control shows, from its state. The controls draw what these choose.
#include <array>

namespace kd {

// Combo box faces: 0 normal, 1 mouse over the control or its focus cue shown, 2 list dropped
// down (wins over both).
int ComboFaceIndex(bool dropped, bool hover, bool focusCue);

// Button face slots, as the button stores them.
enum ButtonSlot : int { kSlotHover = 0, kSlotNormal = 1, kSlotPressed = 2, kSlotDisabled = 3 };

struct ButtonState {
  bool disabled = false;
  bool pressed = false;
  bool mouseOver = false;
  bool focusCue = false;  // focused, with focus cues shown: the keyboard has moved the focus
};

struct ButtonFaceChoice {
  int slot = kSlotHover;
  bool greyed = false;   // a disabled button without a disabled face: slot 0 drawn greyed
  bool shifted = false;  // moved by the press shift
  friend bool operator==(const ButtonFaceChoice&, const ButtonFaceChoice&) = default;
};

// `present[slot]` says whether that slot holds a bitmap. The hover face (slot 0) stands in for a
// missing disabled or pressed face, and for the normal face while the mouse is over the button
// or its focus cue shows.
ButtonFaceChoice ChooseButtonFace(const std::array<bool, 4>& present, const ButtonState& state);

// What a mouse move does to a button's mouse-over state.
enum class HoverChange { kNone, kEnter, kLeave };
// A move with the left button held down over a button that is not in the mouse-over state
// changes nothing (a press that started elsewhere); otherwise the state follows the cursor,
// and entering happens once.
HoverChange NextHover(bool leftButtonDown, bool mouseOver, bool cursorOnButton);

}  // namespace kd
