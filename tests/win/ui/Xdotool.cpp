#include "Xdotool.h"

#include "HostShell.h"

namespace kdtest {
namespace {
std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
}  // namespace

bool Xdotool(const std::string& chain) { return RunHostShell("xdotool " + chain); }

// No --sync: it waits for a movement that never comes when the mouse is already there.
bool MouseMove(POINT to) { return Xdotool("mousemove " + At(to) + " sleep 0.05"); }

bool Click(POINT at, int button) {
  // A short pause after the move lets the window see the mouse arrive before the press.
  return Xdotool("mousemove " + At(at) + " sleep 0.05 click " + std::to_string(button));
}

bool Drag(POINT from, POINT to, int steps) {
  std::string chain = "mousemove " + At(from) + " sleep 0.05 mousedown 1 sleep 0.1";
  for (int i = 1; i <= steps; ++i) {
    const POINT p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    chain += " mousemove " + At(p) + " sleep 0.03";
  }
  chain += " sleep 0.1 mouseup 1";
  return Xdotool(chain);
}

bool Key(const std::string& keys) { return Xdotool("key " + keys); }

}  // namespace kdtest
