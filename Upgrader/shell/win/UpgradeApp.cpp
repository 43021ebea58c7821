#include "shell/win/UpgradeApp.h"

#include <winsock2.h>
#include <windows.h>

#include "framework/MessageBox.h"
#include "framework/Sockets.h"
#include "framework/TextConvert.h"
#include "res/resource.h"
#include "shell/CommandLine.h"
#include "shell/Messages.h"
#include "shell/win/HostPreparation.h"
#include "shell/win/LaunchParameters.h"
#include "shell/win/StartupSeams.h"

CUpgradeApp theApp;

namespace {

// Step 1: Windows Sockets 2.2; another granted version is given back at once.
bool StartNetwork() {
  WSADATA data{};
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  if (LOBYTE(data.wVersion) == 2 && HIBYTE(data.wVersion) == 2) return true;
  WSACleanup();
  return false;
}

// Creates a named mutex with initial ownership; false when it failed or already existed.
// The handle, if any, is handed out either way.
bool CreateFreshMutex(const char* name, HANDLE& handle) {
  handle = CreateMutexA(nullptr, TRUE, name);
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  return handle != nullptr && !existed;
}

}  // namespace

CUpgradeApp::~CUpgradeApp() {
  if (m_hLauncherMutex) {
    ReleaseMutex(m_hLauncherMutex);
    m_hLauncherMutex = nullptr;
  }
}

bool CUpgradeApp::ClaimSingleInstance() {
  // The game mutex stays open (never closed) so that its name is taken while the launcher runs.
  HANDLE game = nullptr;
  const bool gameFree = CreateFreshMutex("Global\\KD_GAME", game);
  if (game) ReleaseMutex(game);
  if (!gameFree) {
    kd::ShowError(kd::msg::kAlreadyRunning);
    return false;
  }
  HANDLE launcher = nullptr;
  if (!CreateFreshMutex("Global\\KD_LAUNCHER", launcher)) {
    kd::ShowError(kd::msg::kAlreadyRunning);
    if (launcher) ReleaseMutex(launcher);
    return false;
  }
  m_hLauncherMutex = launcher;
  return true;
}

BOOL CUpgradeApp::InitInstance() {
  const bool networkStarted = StartNetwork();
  auto finish = [networkStarted]() -> BOOL {
    if (networkStarted) WSACleanup();
    return FALSE;
  };

  if (ReadMutexEnable() && !ClaimSingleInstance()) return finish();

  m_strCommandLine = GetCommandLineW();
  kd::DeleteTraceFile();
  ParseHxlSwitch();
  if (!FindInstallation()) {
    kd::ShowError(kd::msg::kInstallationNotFound);
    return finish();
  }
  kd::AuthorizeInFirewall(m_strLauncherPath);
  kd::AuthorizeInFirewall(m_strEnginePath);

  if (!kd::startup::PreparePortal()) return finish();

  if (!kd::AfxSocketInit()) {
    kd::AfxMessageBox(IDS_SOCKETS_INIT_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return finish();
  }
  kd::AfxEnableControlContainer();

  if (kd::startup::RunSplash() == IDCANCEL) return finish();
  kd::startup::RunMainWindow();
  return finish();
}

bool CUpgradeApp::ReadMutexEnable() const {
  const std::optional<std::string> cwd = kd::CurrentDirectoryA();
  // Without a working directory there is no settings file: the default keeps the checks on.
  if (!cwd) return true;
  return kd::ReadMutexEnableIn(*cwd) != 0;
}

void CUpgradeApp::ParseHxlSwitch() {
  m_nHxlSwitch = 0;
  // The whole ANSI command line is examined, however long; nothing is cut to a fixed buffer.
  m_nHxlSwitch = kd::HasHxlSwitch(GetCommandLineA()) ? 1 : 0;
}

bool CUpgradeApp::FindInstallation() {
  const kd::InstallationPaths paths = kd::DeriveInstallation(kd::LauncherModulePath());
  m_strLauncherPath = paths.launcherPath;
  m_strLauncherFolder = paths.launcherFolder;
  m_strEnginePath = paths.enginePath;
  return !m_strLauncherPath.empty() && !m_strEnginePath.empty();
}

std::string CUpgradeApp::GetCommandLineAnsi() const { return kd::WideToNarrow(m_strCommandLine); }
