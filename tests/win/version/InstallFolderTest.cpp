// Installation folders whose names are not plain ASCII. Local paths come from the system in
// UTF-16; a folder the ANSI code page cannot name exactly must not be acted on under a wrong
// name (the firewall entries, settings and the game manager's folder would all be wrong).
// ctest runs this program in the C.UTF-8 locale: Wine then uses code page 1252 and stores file
// names in UTF-8 (a locale the machine lacks would leave it unable to name such files at all).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "framework/TextConvert.h"
#include "support/FirewallLists.h"
#include "support/LauncherProcess.h"
#include "support/PortalStandin.h"
#include "version/ServiceBackedTest.h"

namespace kdtest {
namespace {

// A copy of the installation in a folder of the given (wide) name.
class WideInstall {
public:
  explicit WideInstall(const std::wstring& name) {
    // Beside this test program: a folder that surely exists, on a drive Wine maps to UTF-8 names.
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring here(self);
    path_ = here.substr(0, here.find_last_of(L'\\') + 1) + name + L"-" + std::to_wstring(GetCurrentProcessId());
    Remove();
    CreateDirectoryW(path_.c_str(), nullptr);
    std::wstring from = kd::NarrowToWide(WindowsPathOf(KD_DIST_DIR)) + L"\\*";
    from.push_back(L'\0');
    std::wstring to = path_;
    to.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_COPY;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT | FOF_NOCONFIRMMKDIR;
    SHFileOperationW(&op);
  }
  ~WideInstall() { Remove(); }
  WideInstall(const WideInstall&) = delete;
  WideInstall& operator=(const WideInstall&) = delete;

  const std::wstring& Path() const { return path_; }
  std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }
  void Write(const wchar_t* name, const std::string& content) const {
    HANDLE file = CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
  }
  bool Exists(const wchar_t* name) const { return GetFileAttributesW(File(name).c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
  void Remove() const {
    std::wstring from = path_;
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
  }

  std::wstring path_;
};

// Runs the launcher by its wide path, answering its message boxes with OK, to its end or its main
// window.
LauncherRunResult RunWide(const std::wstring& launcher, const std::string& workingDirectory) {
  LauncherStart start;
  start.wideExe = launcher;
  start.workingDirectory = workingDirectory;
  return RunLauncher(start);
}

class InstallFolder : public ServiceBackedTest {
protected:
  FirewallLists lists_{true, true};
};

TEST_F(InstallFolder, AFolderTheCodePageCannotNameIsRefusedBeforeAnythingIsDone) {
  ASSERT_EQ(GetACP(), 1252u);
  // "Кардюн": no character of it is in code page 1252.
  WideInstall install(L"\x041a\x0430\x0440\x0434\x044e\x043d");
  install.Write(L"Endpoints.cfg", service_->EndpointsCfg());
  ASSERT_TRUE(install.Exists(L"Upgrader.exe"));
  const size_t checksBefore = service_->CheckRequests().size();

  const LauncherRunResult run = RunWide(install.File(L"Upgrader.exe"), work_.Path());
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.caption, "Error");
  EXPECT_EQ(run.messages[0].dialog.MessageText(), "Could not find Kardune Installation files");
  // Nothing was done under a wrong name: no firewall entry, no portal call, no version check.
  EXPECT_TRUE(FirewallLists::Values(FirewallList::Domain).empty());
  EXPECT_TRUE(FirewallLists::Values(FirewallList::Standard).empty());
  EXPECT_FALSE(install.Exists(L"hxcogame.log"));
  EXPECT_EQ(service_->CheckRequests().size(), checksBefore);
}

TEST_F(InstallFolder, AFolderTheCodePageCanNameIsUsedExactly) {
  ASSERT_EQ(GetACP(), 1252u);
  WideInstall install(L"Kard\x00fcne");
  install.Write(L"Endpoints.cfg", service_->EndpointsCfg());
  const std::string folder = kd::WideToNarrow(install.Path());  // exact in 1252
  ASSERT_EQ(kd::NarrowToWide(folder), install.Path());

  // The settings beside the launcher are read (the service is found through them) and the main
  // window opens.
  service_->SetScenario("");
  const LauncherRunResult run = RunWide(install.File(L"Upgrader.exe"), work_.Path());
  EXPECT_TRUE(run.messages.empty());
  EXPECT_TRUE(run.sawMainWindow);
  const std::string launcher = folder + "\\Upgrader.exe";
  EXPECT_EQ(FirewallLists::Values(FirewallList::Domain).count(launcher), 1u);
  EXPECT_EQ(FirewallLists::Values(FirewallList::Standard).count(folder + "\\Engine.exe"), 1u);

  // The game manager is handed the folder under its real name.
  service_->SetScenario("\n{\"service_code\":\"kd_classic\",\"Result\":1,\"patch_url\":\"http://p.example/x\"}");
  const LauncherRunResult patch = RunWide(install.File(L"Upgrader.exe"), work_.Path());
  ASSERT_TRUE(patch.exited);
  const std::vector<LoggedPatchRequest> requests = PatchRequestsLogged(kd::WideToNarrow(install.File(L"hxcogame.log")));
  ASSERT_EQ(requests.size(), 1u);
  // The stand-in logs the texts it received in UTF-8.
  EXPECT_EQ(requests[0].directory, kd::WideToNarrow(install.Path(), CP_UTF8));
}

}  // namespace
}  // namespace kdtest
