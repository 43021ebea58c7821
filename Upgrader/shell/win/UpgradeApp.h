#pragma once
// The launcher's application object. Its start-up routine is the whole life of the launcher:
// it reads what the launcher was started with, prepares the host, and hands each subsystem the
// values it needs.
#include <windows.h>

#include <string>

#include "framework/WinApp.h"
#include "shell/Endpoints.h"
#include "shell/win/LauncherMutex.h"
#include "start/LaunchState.h"

class CUpgradeApp : public kd::CWinApp {
public:
  CUpgradeApp() = default;
  ~CUpgradeApp() override = default;

  BOOL InitInstance() override;

  // Launch parameters.
  bool ReadMutexEnable() const;
  void ParseHxlSwitch();
  bool FindInstallation(const std::wstring& modulePath);
  std::string GetCommandLineAnsi() const { return m_launch.commandLineAnsi; }
  const kd::LaunchState& Launch() const { return m_launch; }

  std::string m_strLauncherPath;
  std::string m_strEnginePath;
  std::string m_strLauncherFolder;
  // Ownership is released when the application object goes; the system closes the handle.
  kd::LauncherMutex m_hLauncherMutex;
  int m_nHxlSwitch = 0;
  int m_nMaintenance = 0;
  std::wstring m_strCommandLine;

private:
  // Start-up steps that end the run when they return false.
  bool ClaimSingleInstance();
  void ReadCommandLine();

  kd::LaunchState m_launch;
  kd::Endpoints m_endpoints;
};

extern CUpgradeApp theApp;
