#pragma once
// Runs a command of the Linux host (xdotool, ImageMagick) from a Windows test under Wine. Wine
// runs a non-Windows executable as a plain host process, but gives back no handle to wait on:
// the command is run by /bin/sh, which touches a marker file when it is done.
#include <windows.h>

#include <string>

namespace kdtest {

// Runs `command` with /bin/sh -c and waits until it has finished (true) or the time runs out.
// The command must not contain double quotes.
bool RunHostShell(const std::string& command, DWORD timeoutMs = 10000);

// A fresh Unix path under /tmp for a file the host writes and the test reads (through Z:).
std::string HostTempPath(const std::string& tag, const std::string& extension);

// The Windows path of a Unix path (Wine maps the Unix root to drive Z:).
std::string WindowsPathOfHost(const std::string& unixPath);

}  // namespace kdtest
