/*
 * Acts for the main window on Game Start and on packets of its auth server connection, returning
 * what the window does next. Game Start builds the command line with GameStartCommandLine and runs
 * it through LaunchGame; a start reply is parsed and handed to ActOnStartReply with effects that
 * wrap the shell, a message box and the game manager's patcher.
 */
#include "start/win/StartFlow.h"

#include <utility>

#include "framework/ShellOpen.h"
#include "framework/TextConvert.h"
#include "net/Msge.h"
#include "net/StartReply.h"
#include "portal/PatchRequest.h"
#include "portal/win/HXCOClientObject.h"
#include "start/GameStart.h"
#include "start/StartReplyAction.h"
#include "start/win/GameLaunch.h"

namespace kd {
namespace {

constexpr const char* kUserLimitText = "ERROR CODE : ERROR_USER_LIMIT";
constexpr const char* kOtherLauncher = "KarduneLauncher.exe";

}  // namespace

CStartFlow::CStartFlow(const LaunchState& launch, std::string launcherFolder, int maintenance)
    : m_launch(launch), m_strLauncherFolder(std::move(launcherFolder)), m_nMaintenance(maintenance) {}

WindowNext CStartFlow::OnGameStart(std::optional<std::string_view> languageCode) {
  const std::optional<std::string> commandLine = GameStartCommandLine(m_nMaintenance, languageCode, m_launch);
  if (!commandLine) return WindowNext::kStay;
  LaunchGame(*commandLine, m_strLauncherFolder);
  return WindowNext::kEndOk;
}

WindowNext CStartFlow::OnStartReply(const net::CMsge& packet, HWND owner) {
  if (packet.GetType() != net::kStartReply) return WindowNext::kStay;
  // A reply shorter than its layout is not a start reply.
  const std::optional<net::StartReply> reply = net::ReadStartReply(packet);
  if (!reply || m_bHandlingStartReply) return WindowNext::kStay;
  m_bHandlingStartReply = true;
  // Done clears the flag on every exit from this call, including an exception thrown out of an
  // effect.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_bHandlingStartReply};

  StartReplyEffects effects;
  effects.openOtherLauncher = [] { ShellOpen("", kOtherLauncher); };
  // A null caption leaves the box with the system's default title.
  effects.reportUserLimit = [owner] { MessageBoxA(owner, kUserLimitText, nullptr, MB_OK); };
  // A zero result from ExecuteHGMPatcher counts as a refused request.
  effects.requestPatch = [this](const std::u16string& address) {
    // Each char16_t unit is widened to one wchar_t before the conversion to narrow text.
    const std::string patchAddress = WideToNarrow(std::wstring(address.begin(), address.end()));
    // The window keeps no folder of its own: the launcher's is the one the version check hands on.
    return CHXCOClientObject::GetInstance().ExecuteHGMPatcher(
               portal::PatchRequestAfterAuthReply(patchAddress, m_strLauncherFolder, m_launch.commandLineAnsi)) != 0;
  };
  return ActOnStartReply(*reply, m_launch, effects);
}

}  // namespace kd
