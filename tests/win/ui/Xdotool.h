#pragma once
// The real X mouse and keyboard, moved by xdotool on the virtual display: what reaches the
// launcher's windows goes the way a player's input goes. Points are screen pixels.
#include <windows.h>

#include <string>

namespace kdtest {

// Runs xdotool with a command chain ("mousemove 10 10 click 1"); true when it succeeded.
bool Xdotool(const std::string& chain);

bool MouseMove(POINT to);
// Moves there, then presses and releases `button` (1 left, 3 right).
bool Click(POINT at, int button = 1);
// Presses the left button at `from`, moves to `to` in small steps with short pauses (a drag
// needs the window manager to see the moves one by one) and releases there.
bool Drag(POINT from, POINT to, int steps = 12);
// Keys as xdotool names them: "Escape", "alt+F4".
bool Key(const std::string& keys);

}  // namespace kdtest
