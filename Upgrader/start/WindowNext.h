#pragma once
// What a window does after the start flow has acted for it.
namespace kd {

enum class WindowNext {
  kStay,       // the window stays open
  kEndOk,      // the window ends with OK
  kEndCancel,  // the window ends with Cancel
};

}  // namespace kd
