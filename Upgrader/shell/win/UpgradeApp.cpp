#include "shell/win/UpgradeApp.h"

#include <winsock2.h>
#include <windows.h>

#include "framework/MessageBox.h"
#include "framework/Sockets.h"
#include "framework/TextConvert.h"
#include "res/resource.h"
#include "shell/Messages.h"
#include "shell/win/EndpointSettings.h"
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
  m_hLauncherMutex.Hold(launcher);
  return true;
}

void CUpgradeApp::ReadCommandLine() {
  const std::wstring commandLine = GetCommandLineW();
  m_launch = kd::ParseLaunchState(kd::WideToNarrow(commandLine), commandLine);
}

BOOL CUpgradeApp::InitInstance() {
  const bool networkStarted = StartNetwork();
  auto finish = [networkStarted]() -> BOOL {
    if (networkStarted) WSACleanup();
    return FALSE;
  };

  if (ReadMutexEnable() && !ClaimSingleInstance()) return finish();

  ReadCommandLine();
  // The module's path is asked for once; the trace file and the installation paths follow it.
  const std::wstring modulePath = kd::LauncherModulePath();
  kd::DeleteTraceFile(kd::FolderOf(modulePath));
  if (!FindInstallation(modulePath)) {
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
  // The hosting of ActiveX controls (COM on this thread, the host window class) starts with the
  // banner browser, right after the main window's first paint: neither the splash nor that first
  // frame needs it.

  m_endpoints = kd::ReadEndpointSettings(m_strLauncherFolder);
  const kd::startup::SplashOutcome splash = kd::startup::RunSplash(kd::version::VersionCheckInputs{
      kd::VersionServiceAddress(m_endpoints), m_endpoints.web, m_strLauncherFolder, GetCommandLineAnsi()});
  if (splash.maintenance) m_nMaintenance = *splash.maintenance;
  if (splash.result == IDCANCEL) return finish();
  kd::startup::RunMainWindow(kd::MainWindowContext{&m_launch, m_endpoints.web, m_strLauncherFolder, m_nMaintenance});
  return finish();
}

bool CUpgradeApp::ReadMutexEnable() const {
  const std::optional<std::wstring> cwd = kd::CurrentDirectory();
  // Without a working directory there is no settings file: the default keeps the checks on.
  if (!cwd) return true;
  return kd::ReadMutexEnableIn(*cwd) != 0;
}

bool CUpgradeApp::FindInstallation(const std::wstring& modulePath) {
  // A path the ANSI code page cannot carry exactly would name other files: firewall entries,
  // settings and the game manager's folder would all be wrong. It counts as not found.
  const kd::InstallationPaths paths = kd::DeriveInstallation(kd::ExactAnsiPath(modulePath));
  m_strLauncherPath = paths.launcherPath;
  m_strLauncherFolder = paths.launcherFolder;
  m_strEnginePath = paths.enginePath;
  return !m_strLauncherPath.empty() && !m_strEnginePath.empty();
}
