#pragma once
// What the main window's Game Start and a start reply of its auth server connection do. The
// start flow decides and acts; the window only follows the WindowNext it gets back.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "start/LaunchState.h"
#include "start/WindowNext.h"

namespace kd {

namespace net {
class CMsge;
}

class CStartFlow {
public:
  // `launch` is borrowed: the application object's, which outlives every window.
  CStartFlow(const LaunchState& launch, std::string launcherFolder, int maintenance);
  CStartFlow(const CStartFlow&) = delete;
  CStartFlow& operator=(const CStartFlow&) = delete;

  // Game Start with `languageCode` selected (none: nothing is). Under maintenance nothing
  // happens and the window stays. Otherwise the game is started (from the current directory,
  // else from the launcher's folder) and the window ends with OK, also when the start failed:
  // a failed start is not reported.
  WindowNext OnGameStart(std::optional<std::string_view> languageCode);

  // A packet of the window's auth server connection; only a start reply changes anything. It
  // opens the other launcher, reports the user limit in a message box owned by `owner`, or
  // hands its update to the game manager. A reply that arrives while the user-limit box is up
  // (the box runs a message loop of its own) is dropped rather than handled inside the first.
  WindowNext OnStartReply(const net::CMsge& packet, HWND owner);

private:
  const LaunchState& m_launch;
  const std::string m_strLauncherFolder;
  const int m_nMaintenance;
  bool m_bHandlingStartReply = false;
};

}  // namespace kd
