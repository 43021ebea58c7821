#pragma once
// The launcher's application object. Its start-up routine is the whole life of the launcher.
#include <windows.h>

#include <string>

#include "framework/WinApp.h"

class CUpgradeApp : public kd::CWinApp {
public:
  CUpgradeApp() = default;
  ~CUpgradeApp() override;

  BOOL InitInstance() override;

  // Launch parameters.
  bool ReadMutexEnable() const;
  void ParseHxlSwitch();
  bool FindInstallation();
  std::string GetCommandLineAnsi() const;

  std::string m_strLauncherPath;
  std::string m_strEnginePath;
  std::string m_strLauncherFolder;
  HANDLE m_hLauncherMutex = nullptr;
  int m_nHxlSwitch = 0;
  int m_nMaintenance = 0;
  std::wstring m_strCommandLine;

private:
  // Start-up steps that end the run when they return false.
  bool ClaimSingleInstance();
};

extern CUpgradeApp theApp;
