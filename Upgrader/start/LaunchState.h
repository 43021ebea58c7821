#pragma once
// What the launcher was started with, read once at start-up from its command line and handed
// to every subsystem that needs it. The narrow forms are the ANSI conversion of the whole
// UTF-16 command line.
#include <string>
#include <string_view>
#include <vector>

namespace kd {

struct LaunchState {
  // The whole command line as the system gives it (UTF-16), program path included.
  std::wstring commandLine;
  // The whole command line in the system's ANSI code page, program path included (the portal's
  // update request carries this form).
  std::string commandLineAnsi;
  // Tokens of the ANSI form, split at spaces only; the program path first.
  std::vector<std::string> tokens;
  // The ANSI form without the program name and the blanks after it.
  std::string argumentTail;
  // 1 when a token begins with "-hxl".
  int hxlSwitch = 0;

  // True when a token begins with "/HalcyraPP:".
  bool HasPassport() const;
};

// Reads the ANSI form of the command line into one value, which keeps the UTF-16 form it was
// converted from as it is.
LaunchState ParseLaunchState(std::string commandLineAnsi, std::wstring commandLine = {});

}  // namespace kd
