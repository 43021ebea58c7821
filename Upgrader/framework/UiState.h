#pragma once
// The keyboard cues a window hides (UISF_HIDEFOCUS, UISF_HIDEACCEL), as WM_QUERYUISTATE
// answers and WM_CHANGEUISTATE / WM_UPDATEUISTATE change them. Windows' default window
// procedure keeps this state for every window and its dialog manager clears UISF_HIDEFOCUS when
// a key moves the focus; Wine's (8.0) does neither: it answers 0 (every cue shown) and passes no
// change on. Our dialogs and controls therefore keep their own, which behaves alike on both.
#include <windows.h>

namespace kd {

class CUiState {
public:
  // A window starts with its cues hidden, until the keyboard is used.
  static constexpr WORD kTracked = UISF_HIDEFOCUS | UISF_HIDEACCEL;

  WORD Flags() const { return m_flags; }
  bool FocusHidden() const { return (m_flags & UISF_HIDEFOCUS) != 0; }

  // The flags after the change that a WM_CHANGEUISTATE or WM_UPDATEUISTATE carries in its
  // wParam: UIS_SET hides the cues named, UIS_CLEAR shows them. UIS_INITIALIZE, which would ask
  // whether the last input came from the keyboard, keeps the state: the window stays as it began
  // until a key moves the focus.
  WORD After(WPARAM change) const;
  // Applies such a change; true when the flags changed.
  bool Apply(WPARAM change);

private:
  WORD m_flags = kTracked;
};

}  // namespace kd
