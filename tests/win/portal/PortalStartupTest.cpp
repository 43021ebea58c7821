// Start-up steps 10-12 as a real launcher process sees them: the exchange with the stand-in
// library, and the message each refusal gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/FirewallLists.h"
#include "support/LauncherProcess.h"
#include "support/PortalStandin.h"
#include "support/TestInstall.h"
#include "version/VersionService.h"

namespace kdtest {
namespace {

// Each one is compared with a dialog's full message text.
constexpr const char* kInitFailed = "Error to Initialize HGM";
constexpr const char* kNotFound = "Error to find HGM Module";

class PortalStartup : public ::testing::Test {
protected:
  // No version service answers: a run that gets past the portal ends at the connection-failure
  // message.
  void SetUp() override {
    const int closed = ClosedLocalPort();
    ASSERT_GT(closed, 0);
    install_.Write("Endpoints.cfg", "[Endpoints]\r\nVersionService=http://127.0.0.1:" + std::to_string(closed) + "\r\n");
  }

  // Every run starts the install's launcher with the separate work folder as its working
  // directory.
  LauncherRunResult Run() {
    LauncherStart start;
    start.exe = install_.Launcher();
    start.workingDirectory = work_.Path();
    return RunLauncher(start);
  }
  void Configure(const std::map<std::string, std::string>& settings) {
    // The settings are written in the install folder, beside the library that reads them.
    WritePortalSettings(install_.File(kPortalSettings), settings);
  }
  std::vector<StandinRecord> Log() const { return ReadStandinRecords(install_.File(kPortalLog)); }

  // Matches only a dialog whose whole message equals text, not part of it.
  static bool Showed(const LauncherRunResult& run, const char* text) {
    for (const SeenMessage& m : run.messages)
      if (m.dialog.MessageText() == text) return true;
    return false;
  }

  TestInstall install_{KD_DIST_DIR};
  TempFolder work_{"work"};
  FirewallLists lists_{true, true};
};

TEST_F(PortalStartup, SetsPatchOptionAndLocaleThenAsksForTheGameManager) {
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.exited);
  EXPECT_FALSE(Showed(run, kInitFailed));
  EXPECT_FALSE(Showed(run, kNotFound));

  const std::vector<StandinRecord> log = Log();
  ASSERT_GE(log.size(), 4u);
  // Start-up order is fixed: SetPatchOption with option 0, then SetLocaleAndRegion with 768 and
  // 600 and no output pointers.
  EXPECT_EQ(log[0], (StandinRecord{{"export", "HXCO_SetPatchOption"}, {"option", "0"}, {"result", "1"}}));
  EXPECT_EQ(log[1], (StandinRecord{{"export", "HXCO_SetLocaleAndRegion"},
                              {"locale", "768"},
                              {"region", "600"},
                              {"error", "null"},
                              {"detail", "null"},
                              {"result", "1"}}));
  // The third call carries the same locale and region inside its function object.
  const std::pair<const char*, const char*> expected[] = {{"code", "0x2104"}, {"cipher", "1"}, {"class", "0x666F"},
                                                          {"flag", "1"},      {"target", "0"},  {"locale", "768"},
                                                          {"region", "600"},  {"result", "1"}};
  for (const auto& [key, value] : expected) EXPECT_EQ(log[2].at(key), value) << key;
  EXPECT_EQ(log[3].at("export"), "HXCO_CallHXFunction");
  EXPECT_EQ(log[3].at("code"), "0x8017");
  EXPECT_EQ(log[3].at("result"), "1");
  EXPECT_EQ(log[3].count("error"), 0u);
}

TEST_F(PortalStartup, EachRefusalEndsStartUpWithItsMessage) {
  struct Case {
    const char* key;
    const char* value;
    const char* message;
    size_t calls;  // calls the stand-in saw before start-up ended
  };
  // calls counts how far start-up got. Refusing the first step leaves 1 record, and SetLocaleFunc
  // and CallResult both stop at 3. Installed 0 gets through all 4 calls but shows the not-found
  // message.
  const Case cases[] = {
      {"SetPatchOption", "0", kInitFailed, 1},
      {"SetLocaleAndRegion", "0", kInitFailed, 2},
      {"SetLocaleFunc", "0", kInitFailed, 3},
      {"CallResult", "0", kInitFailed, 3},
      {"Installed", "0", kNotFound, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case starts from an empty log, so the count covers only this run.
    DeleteFileA(install_.File(kPortalLog).c_str());
    Configure({{c.key, c.value}});
    const LauncherRunResult run = Run();
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].dialog.caption, "Error");
    EXPECT_EQ(run.messages[0].dialog.MessageText(), c.message);
    EXPECT_EQ(run.messages[0].dialog.icon, BoxIcon::Stop);
    EXPECT_EQ(Log().size(), c.calls);
  }
}

TEST_F(PortalStartup, AMissingLibraryGivesTheLaunchersOwnMessage) {
  // With no library, the launcher shows the same message as a refused initialization.
  ASSERT_TRUE(DeleteFileA(install_.File("hxcogame.dll").c_str()));
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.MessageText(), kInitFailed);
}

// Sets an environment variable of this process (and so of the launchers it starts) for a scope.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    char old[32768];
    // 32768 fits the largest value an environment variable can hold. A result of 0, or one too
    // large for the buffer, leaves old_ empty.
    const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
    if (n > 0 && n < sizeof old) old_ = old;
    SetEnvironmentVariableA(name, value.c_str());
  }
  // An empty old_ removes the variable, so a variable that was unset before is unset again.
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_, old_.empty() ? nullptr : old_.c_str()); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the object. A literal is passed here.
  const char* name_;
  std::string old_;
};

// The launcher runs elevated: a library planted where the usual search would find it (the
// working directory, a folder on PATH) must never be loaded.
TEST_F(PortalStartup, ALibraryOnlyOutsideTheLaunchersFolderIsNeverLoaded) {
  TempFolder onPath{"path"};
  // The library and its settings are copied into both folders before the install's own copy is
  // deleted.
  for (const TempFolder* planted : {&work_, &onPath}) {
    SCOPED_TRACE(planted == &work_ ? "working directory" : "folder on PATH");
    ASSERT_TRUE(CopyFileA(install_.File("hxcogame.dll").c_str(), planted->File("hxcogame.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(install_.File(kPortalSettings).c_str(), planted->File(kPortalSettings).c_str(), FALSE));
  }
  ASSERT_TRUE(DeleteFileA(install_.File("hxcogame.dll").c_str()));
  // PATH is limited to the planted folder and the system folders.
  const ScopedEnvironment path("PATH", onPath.Path() + ";C:\\windows\\system32;C:\\windows");

  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.MessageText(), kInitFailed);
  // the stand-in logs every call beside itself: neither planted copy was called
  EXPECT_FALSE(work_.Exists(kPortalLog));
  // No log in the PATH folder means its planted copy was never called either.
  EXPECT_FALSE(onPath.Exists(kPortalLog));
}

}  // namespace
}  // namespace kdtest
