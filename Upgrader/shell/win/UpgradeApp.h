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
private:
  // The command line, read once at start-up. The launch parameters named after it below are
  // views of this one value, never copies that could disagree with it.
  kd::LaunchState m_launch;

public:
  CUpgradeApp() = default;
  ~CUpgradeApp() override = default;

  BOOL InitInstance() override;

  // Launch parameters.
  bool ReadMutexEnable() const;
  bool FindInstallation(const std::wstring& modulePath);
  const std::string& GetCommandLineAnsi() const { return m_launch.commandLineAnsi; }

  std::string m_strLauncherPath;
  std::string m_strEnginePath;
  std::string m_strLauncherFolder;
  // Ownership is released when the application object goes; the system closes the handle.
  kd::LauncherMutex m_hLauncherMutex;
  const int& m_nHxlSwitch = m_launch.hxlSwitch;
  int m_nMaintenance = 0;
  const std::wstring& m_strCommandLine = m_launch.commandLine;

private:
  // Start-up steps that end the run when they return false.
  bool ClaimSingleInstance();
  void ReadCommandLine();

  kd::Endpoints m_endpoints;
};

extern CUpgradeApp theApp;
