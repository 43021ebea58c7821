// The launcher's main window receiving auth server packets through its own connection to the
// stand-in auth server: the real CUpgradeDlg in this process, its connection opened from inside
// its message loop. A start reply sends the player to the other launcher, reports the user
// limit, or hands an update to the portal stand-in beside this program; anything else changes
// nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcessCount.h"
#include "DialogConnection.h"
#include "ModalDriver.h"
#include "framework/ControlContainer.h"
#include "net/AuthNotifications.h"
#include "net/AuthServerSession.h"
#include "net/AuthStandin.h"
#include "start/LaunchState.h"
#include "support/PortalStandin.h"
#include "support/ProcessWindows.h"
#include "support/StandinRecords.h"
#include "support/TestInstall.h"
#include "ui/win/UpgradeDlg.h"

namespace kdtest {
namespace {

using kd::net::WM_AUTH_DISCONNECTED;
using kd::net::WM_AUTH_PACKET;

constexpr char kPlain[] = "\"C:\\Kardune\\Upgrader.exe\" /Server:7";
constexpr char kPassport[] = "\"C:\\Kardune\\Upgrader.exe\" /Server:7 /HalcyraPP:x";
constexpr char kHxl[] = "\"C:\\Kardune\\Upgrader.exe\" -hxl /Server:7";
constexpr char kHxlPassport[] = "\"C:\\Kardune\\Upgrader.exe\" -hxl /HalcyraPP:x";
constexpr char kUserLimitText[] = "ERROR CODE : ERROR_USER_LIMIT";
// Latin-1 beyond ASCII: the address must reach the portal in the ANSI code page (1252 here),
// which the portal stand-in logs as UTF-8 again.
constexpr char kPatchAddressLogged[] = "http://127.0.0.1/patch/caf\xC3\xA9";
// After what a case sends, a header whose length no packet can have: the connection delivers
// every packet before it, then gives up with WM_AUTH_DISCONNECTED, the last notification the
// window gets. (An orderly close posts nothing.)
constexpr char kCutOff[] = "\nheader 1 -1\nwrite\n";

std::string BesideThisProgram(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

std::string CurrentDirectory() {
  char path[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, path);
  return path;
}

std::string Lower(std::string text) {
  CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// What a start reply delivered to the window led to.
struct Outcome {
  bool connected = false;
  INT_PTR result = 0;           // DoModal's, or ModalDriver::kStillOpen
  unsigned long started = 0;    // processes started while the window ran
  size_t packetsTaken = 0;
  size_t packetBlocksReleased = 0;
  size_t disconnectBlocks = 0;
  size_t disconnectBlocksReleased = 0;
};

class MainWindowAuth : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Once per process, as the launcher does: the host window class is registered only once.
    static const bool enabled = kd::AfxEnableControlContainer();
    controls_ = enabled;
    winsock_ = std::make_unique<ScopedWinsock>();
    standin_ = std::make_unique<AuthStandin>();
  }
  static void TearDownTestSuite() {
    standin_.reset();
    winsock_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(controls_);
    ASSERT_TRUE(children_->Ready());
    ASSERT_TRUE(winsock_->Ok());
    ASSERT_TRUE(standin_->Running());
    ASSERT_EQ(GetACP(), 1252u);
    ASSERT_TRUE(CopyFileA(WindowsPathOf(KD_OTHER_LAUNCHER_STANDIN).c_str(),
                          launcher_.File("KarduneLauncher.exe").c_str(), FALSE));
    SetPortalAnswer(true);
  }

  // The window makes the launcher folder current; the folder goes when the test ends.
  void TearDown() override { SetCurrentDirectoryA(savedDirectory_.c_str()); }

  static void SetPortalAnswer(bool accept) {
    std::map<std::string, std::string> settings;
    if (!accept) settings["ExecuteHGMPatcher"] = "0";
    WritePortalSettings(BesideThisProgram(kPortalSettings), settings);
    DeleteFileA(BesideThisProgram(kPortalLog).c_str());
  }

  static std::vector<LoggedPatchRequest> PatchRequests() { return PatchRequestsLogged(BesideThisProgram(kPortalLog)); }

  // Runs a main window launched with `commandLine` and connects its own connection to the
  // stand-in, which plays `scenario`. Unless the window ends by itself, it is ended (with
  // kStillOpen) once the loop has taken the connection's WM_AUTH_DISCONNECTED, which comes after
  // every packet the scenario sent; settleOnClose false waits for the window alone.
  Outcome Deliver(const std::string& scenario, const std::string& commandLine, bool settleOnClose = true,
                  DWORD timeoutMs = 10000) {
    standin_->SetScenario(scenario + kCutOff);
    const kd::LaunchState launch = kd::ParseLaunchState(commandLine);
    kd::MainWindowContext context;
    context.launch = &launch;
    context.launcherFolder = launcher_.Path();
    CUpgradeDlg dialog(context);
    ModalDriver driver;
    Outcome outcome;
    const unsigned long before = children_->Started();
    outcome.result = driver.Run(
        dialog, [&](HWND hwnd) { outcome.connected = ConnectWindow(dialog.AuthServer(), hwnd, *standin_); },
        [&] { return settleOnClose && driver.Taken(WM_AUTH_DISCONNECTED) > 0; }, timeoutMs);
    outcome.started = children_->Started() - before;
    dialog.AuthServer().Stop();
    EXPECT_TRUE(driver.WatchesReleases());
    outcome.packetsTaken = driver.Taken(WM_AUTH_PACKET);
    outcome.packetBlocksReleased = driver.BlocksReleased(WM_AUTH_PACKET);
    outcome.disconnectBlocks = driver.Blocks(WM_AUTH_DISCONNECTED);
    outcome.disconnectBlocksReleased = driver.BlocksReleased(WM_AUTH_DISCONNECTED);
    return outcome;
  }

  // The other launcher's stand-in recorded one start: from the launcher folder, no arguments.
  void ExpectOtherLauncherStarted() {
    const std::vector<StandinRecord> records = WaitForStandinRecords(launcher_.File(kOtherLauncherLog), 1, 10000);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("cwd"), launcher_.Path());
    // Named as the window names it, found in the current directory, and without parameters.
    std::string program = records[0].at("cmdline");
    std::erase(program, '"');
    while (!program.empty() && program.back() == ' ') program.pop_back();
    EXPECT_EQ(Lower(program), "kardunelauncher.exe") << records[0].at("cmdline");
  }

  inline static bool controls_ = false;
  inline static const ChildProcessCount* children_ = &ChildProcessCount::OfThisProcess();
  inline static std::unique_ptr<ScopedWinsock> winsock_;
  inline static std::unique_ptr<AuthStandin> standin_;

  const std::string savedDirectory_ = CurrentDirectory();
  TempFolder launcher_{"authui"};
};

struct ReplyCase {
  const char* name;
  const char* scenario;     // what the server sends
  const char* commandLine;  // the launcher's
  bool portalAccepts;
  INT_PTR result;           // how the window ends
  bool otherLauncher;       // KarduneLauncher.exe started
  bool patchRequest;        // the update handed to the portal
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

constexpr INT_PTR kStays = ModalDriver::kStillOpen;

const ReplyCase kReplies[] = {
    {"AllowedNoRedirectNoPassportOpensTheOtherLauncher", "startreply allow 0", kPlain, true,
     IDCANCEL, true, false},
    {"AllowedWithPassportStays", "startreply allow 0", kPassport, true, kStays, false, false},
    {"AllowedRedirectedStays", "startreply allow 1", kPlain, true, kStays, false, false},
    {"AllowedRedirectedUnderHxlOpensTheOtherLauncher", "startreply allow 1", kHxl, true, IDCANCEL,
     true, false},
    {"AllowedRedirectedUnderHxlWithPassportStays", "startreply allow 1", kHxlPassport, true, kStays,
     false, false},
    {"AllowedAnyNonZeroRedirectStays", "startreply allow -1", kPlain, true, kStays, false, false},
    {"RefusedHandsTheUpdateToThePortalAndEnds", "startreply patch http://127.0.0.1/patch/caf\xE9",
     kPassport, true, IDOK, false, true},
    {"RefusedUpdateTheManagerRefusesStays", "startreply patch http://127.0.0.1/patch/caf\xE9",
     kPlain, false, kStays, false, true},
    // 577 bytes: read as a start reply it would hand an update over and end the window.
    {"ShortReplyChangesNothing", "startreply short http://127.0.0.1/patch/x", kPlain, true, kStays,
     false, false},
    // 578 pattern bytes under another type: read as a start reply under -hxl it would allow the
    // start and open the other launcher.
    {"OtherTypeChangesNothing", "packet 65536 578", kHxl, true, kStays, false, false},
    {"AnotherPacketFirstThenTheStartReplyActs", "packet 65536 578\nstartreply allow 0", kPlain, true,
     IDCANCEL, true, false},
};

class StartReplies : public MainWindowAuth, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(StartReplies, EndTheWindowOnlyAsTheReplySays) {
  const ReplyCase& c = GetParam();
  SetPortalAnswer(c.portalAccepts);
  const Outcome outcome = Deliver(c.scenario, c.commandLine);
  ASSERT_TRUE(outcome.connected);
  EXPECT_EQ(outcome.result, c.result);
  // One packet per scenario line, each taken by the window's loop and its block released.
  EXPECT_EQ(outcome.packetsTaken, static_cast<size_t>(std::count(c.scenario, c.scenario + strlen(c.scenario), '\n') + 1));
  EXPECT_EQ(outcome.packetBlocksReleased, outcome.packetsTaken);
  EXPECT_EQ(outcome.disconnectBlocksReleased, outcome.disconnectBlocks);

  EXPECT_EQ(outcome.started, c.otherLauncher ? 1u : 0u);
  if (c.otherLauncher) ExpectOtherLauncherStarted();

  const std::vector<LoggedPatchRequest> requests = PatchRequests();
  ASSERT_EQ(requests.size(), c.patchRequest ? 1u : 0u);
  if (c.patchRequest) {
    EXPECT_EQ(requests[0], (LoggedPatchRequest{.gameCode = "74247",
                                               .patchAddress = kPatchAddressLogged,
                                               .directory = launcher_.Path(),
                                               .commandLine = c.commandLine,
                                               .firstOption = "1",
                                               .secondOption = "0",
                                               .thirdOption = "0",
                                               .shortText = "",
                                               .fourthOption = "0",
                                               .longText = "",
                                               .fifthOption = "0"}));
  }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, StartReplies, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<ReplyCase>& param) { return param.param.name; });

std::string TextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof(text));
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

// A message box of this process owned by its main window ("Kardune"), once both show.
HWND FindBoxOverMainWindow() {
  for (HWND candidate : TopLevelWindowsOf(GetCurrentProcessId())) {
    const HWND owner = GetWindow(candidate, GW_OWNER);
    if (owner && TextOf(owner) == "Kardune" && ClassOf(candidate) == "#32770") return candidate;
  }
  return nullptr;
}

// What a message box shows: its caption, its message, its buttons, whether an icon shows.
struct BoxContent {
  HWND hwnd = nullptr;
  std::string caption;
  std::string message;
  std::vector<int> buttons;
  bool icon = false;
};

BOOL CALLBACK CollectBoxChild(HWND child, LPARAM lp) {
  auto& box = *reinterpret_cast<BoxContent*>(lp);
  if (!IsWindowVisible(child)) return TRUE;
  const std::string cls = ClassOf(child);
  if (_stricmp(cls.c_str(), "Button") == 0) {
    box.buttons.push_back(GetDlgCtrlID(child));
  } else if (_stricmp(cls.c_str(), "Static") == 0) {
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      box.icon = box.icon || SendMessageA(child, STM_GETICON, 0, 0) != 0;
    } else if (TextOf(child).size() > box.message.size()) {
      box.message = TextOf(child);
    }
  }
  return TRUE;
}

BoxContent ReadBox(HWND hwnd) {
  BoxContent box;
  box.hwnd = hwnd;
  box.caption = TextOf(hwnd);
  EnumChildWindows(hwnd, CollectBoxChild, reinterpret_cast<LPARAM>(&box));
  return box;
}

TEST_F(MainWindowAuth, UserLimitIsReportedOverTheWindowWhichEndsWithOkAfterwards) {
  BoxContent box;
  std::thread watcher([&] {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (GetTickCount64() < deadline) {
      if (const HWND found = FindBoxOverMainWindow()) {
        box = ReadBox(found);
        PostMessageA(found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
      }
      Sleep(20);
    }
  });
  const Outcome outcome = Deliver("startreply limit", kPlain, false);
  watcher.join();
  ASSERT_TRUE(outcome.connected);
  EXPECT_EQ(outcome.result, IDOK);
  ASSERT_NE(box.hwnd, nullptr) << "no message box over the main window";
  EXPECT_EQ(box.message, kUserLimitText);
  EXPECT_EQ(box.caption, "Error");
  EXPECT_FALSE(box.icon);
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
  EXPECT_EQ(outcome.started, 0u);
  EXPECT_TRUE(PatchRequests().empty());
  EXPECT_EQ(outcome.packetBlocksReleased, 1u);
}

}  // namespace
}  // namespace kdtest
