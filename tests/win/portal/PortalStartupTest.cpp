// Start-up steps 10-12 as a real launcher process sees them: the exchange with the stand-in
// library, and the message each refusal gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/PortalStandin.h"
#include "support/FirewallLists.h"
#include "support/ProcessWindows.h"
#include "support/TestInstall.h"

namespace kdtest {
namespace {

constexpr const char* kInitFailed = "Error to Initialize HGM";
constexpr const char* kNotFound = "Error to find HGM Module";

class PortalStartup : public ::testing::Test {
protected:
  RunResult Run() {
    RunOptions options;
    options.exe = install_.Launcher();
    options.workingDirectory = work_.Path();
    return RunAndAnswer(options);
  }
  void Configure(const std::map<std::string, std::string>& settings) {
    WritePortalSettings(install_.File(kPortalSettings), settings);
  }
  std::vector<StandinRecord> Log() const { return ReadStandinRecords(install_.File(kPortalLog)); }

  static bool Showed(const RunResult& run, const char* text) {
    for (const SeenDialog& d : run.dialogs)
      if (d.MessageText() == text) return true;
    return false;
  }

  TestInstall install_{KD_DIST_DIR};
  TempFolder work_{"work"};
  FirewallLists lists_{true, true};
};

TEST_F(PortalStartup, SetsPatchOptionAndLocaleThenAsksForTheGameManager) {
  const RunResult run = Run();
  ASSERT_TRUE(run.exited);
  EXPECT_FALSE(Showed(run, kInitFailed));
  EXPECT_FALSE(Showed(run, kNotFound));

  const std::vector<StandinRecord> log = Log();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], (StandinRecord{{"export", "HXCO_SetPatchOption"}, {"option", "0"}, {"result", "1"}}));
  EXPECT_EQ(log[1], (StandinRecord{{"export", "HXCO_SetLocaleAndRegion"},
                              {"locale", "768"},
                              {"region", "600"},
                              {"error", "null"},
                              {"detail", "null"},
                              {"result", "1"}}));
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
  const Case cases[] = {
      {"SetPatchOption", "0", kInitFailed, 1},
      {"SetLocaleAndRegion", "0", kInitFailed, 2},
      {"SetLocaleFunc", "0", kInitFailed, 3},
      {"CallResult", "0", kInitFailed, 3},
      {"Installed", "0", kNotFound, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    DeleteFileA(install_.File(kPortalLog).c_str());
    Configure({{c.key, c.value}});
    const RunResult run = Run();
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.dialogs.size(), 1u);
    EXPECT_EQ(run.dialogs[0].caption, "Error");
    EXPECT_EQ(run.dialogs[0].MessageText(), c.message);
    EXPECT_EQ(run.dialogs[0].icon, BoxIcon::Stop);
    EXPECT_EQ(Log().size(), c.calls);
  }
}

TEST_F(PortalStartup, AMissingLibraryGivesTheLaunchersOwnMessage) {
  ASSERT_TRUE(DeleteFileA(install_.File("hxcogame.dll").c_str()));
  const RunResult run = Run();
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].MessageText(), kInitFailed);
}

// Sets an environment variable of this process (and so of the launchers it starts) for a scope.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    char old[32768];
    const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
    if (n > 0 && n < sizeof old) old_ = old;
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_, old_.empty() ? nullptr : old_.c_str()); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* name_;
  std::string old_;
};

// The launcher runs elevated: a library planted where the usual search would find it (the
// working directory, a folder on PATH) must never be loaded.
TEST_F(PortalStartup, ALibraryOnlyOutsideTheLaunchersFolderIsNeverLoaded) {
  TempFolder onPath{"path"};
  for (const TempFolder* planted : {&work_, &onPath}) {
    SCOPED_TRACE(planted == &work_ ? "working directory" : "folder on PATH");
    ASSERT_TRUE(CopyFileA(install_.File("hxcogame.dll").c_str(), planted->File("hxcogame.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(install_.File(kPortalSettings).c_str(), planted->File(kPortalSettings).c_str(), FALSE));
  }
  ASSERT_TRUE(DeleteFileA(install_.File("hxcogame.dll").c_str()));
  const ScopedEnvironment path("PATH", onPath.Path() + ";C:\\windows\\system32;C:\\windows");

  const RunResult run = Run();
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].MessageText(), kInitFailed);
  // the stand-in logs every call beside itself: neither planted copy was called
  EXPECT_FALSE(work_.Exists(kPortalLog));
  EXPECT_FALSE(onPath.Exists(kPortalLog));
}

}  // namespace
}  // namespace kdtest
