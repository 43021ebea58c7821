/*
 * Pure mappings from control state to what a skinned control draws: a combo face index, a button
 * face slot with its greyed and shifted flags, and the hover transition for a mouse move. No state
 * is held between calls.
 */
#include "ui/skin/FaceSelection.h"

namespace kd {

int ComboFaceIndex(bool dropped, bool hover, bool focusCue) {
  if (dropped) return 2;
  return hover || focusCue ? 1 : 0;
}

ButtonFaceChoice ChooseButtonFace(const std::array<bool, 4>& present, const ButtonState& state) {
  if (state.disabled) {
    // Without a disabled face, the hover face is drawn greyed and unshifted.
    if (present[kSlotDisabled]) return {kSlotDisabled, false, false};
    return {kSlotHover, true, false};
  }
  // A press shifts whichever face is drawn; the hover face stands in when no pressed face exists.
  if (state.pressed) return {present[kSlotPressed] ? kSlotPressed : kSlotHover, false, true};
  if (present[kSlotNormal] && !state.mouseOver && !state.focusCue) return {kSlotNormal, false, false};
  return {kSlotHover, false, false};
}

HoverChange NextHover(bool leftButtonDown, bool mouseOver, bool cursorOnButton) {
  // Checked first so that a drag begun elsewhere never enters hover, even with the cursor on the
  // button.
  if (leftButtonDown && !mouseOver) return HoverChange::kNone;
  if (cursorOnButton) return mouseOver ? HoverChange::kNone : HoverChange::kEnter;
  return mouseOver ? HoverChange::kLeave : HoverChange::kNone;
}

}  // namespace kd
