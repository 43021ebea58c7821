/*
 * Works out and applies the keyboard-cue change a UI-state message asks for, touching only the two
 * tracked cues.
 */
#include "framework/UiState.h"

namespace kd {

WORD CUiState::After(WPARAM change) const {
  // Bits outside kTracked are dropped, so a change naming only other cues leaves m_flags
  // unchanged.
  const WORD cues = HIWORD(change) & kTracked;
  switch (LOWORD(change)) {
    case UIS_SET:
      return static_cast<WORD>(m_flags | cues);
    case UIS_CLEAR:
      return static_cast<WORD>(m_flags & ~cues);
    default:
      return m_flags;
  }
}

bool CUiState::Apply(WPARAM change) {
  const WORD next = After(change);
  if (next == m_flags) return false;
  m_flags = next;
  return true;
}

}  // namespace kd
