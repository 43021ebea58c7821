// The whole launcher against the stand-in version service: what each reply leads to, what the
// service receives, and how a missing or silent service is reported.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "support/LauncherProcess.h"
#include "support/PortalStandin.h"
#include "support/TestInstall.h"
#include "version/ServiceBackedTest.h"

namespace kdtest {
namespace {

// The one log entry a version check leaves, in the service's "METHOD\ttarget\tcontent type\tbody"
// form. Every successful check test expects its run to add exactly this entry and nothing else.
constexpr const char* kExpectedRequest =
    "POST\t/quorvane/client_version_check\tapplication/x-www-form-urlencoded\t"
    "service_code=kd_classic&client_version=2308.01";

// Counts only the version checks made after a mark, so checks from earlier runs against the same
// service are not counted. The service, install and working-directory helpers come from
// ServiceBackedTest.
class VersionCheck : public ServiceBackedTest {
protected:
  void SetUp() override {
    ServiceBackedTest::SetUp();
    // The mark is taken after the base set-up, so any check that set-up caused is left out.
    requestsBefore_ = service_->CheckRequests().size();
  }

  LauncherRunResult Run(const std::string& arguments = "") { return RunLauncher(Options(arguments)); }

  // Clamping the mark with std::min keeps the start iterator inside the log if it holds fewer
  // entries than the mark; the result is then empty. With a mark of 3 and a log of 4 entries, only
  // the fourth entry is returned.
  std::vector<std::string> NewRequests() const {
    std::vector<std::string> all = service_->CheckRequests();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(requestsBefore_, all.size())), all.end()};
  }

  std::string ConnectFailureText(const std::string& errorText) const {
    return "Can not connect to the server. Please try again or visit " + service_->BaseAddress() +
           "/language/setlanguage?lang=en-US&ret=" + service_->BaseAddress() + "\nError Code = " + errorText;
  }

  size_t requestsBefore_ = 0;
};

// As these cases use it, scenario text is header lines such as status or content-type, an empty
// line, then the reply body. A leading newline means no header lines at all.
struct ReplyCase {
  const char* name;
  const char* scenario;
  const char* message;  // the one error message expected, or null for none
};

// A reply that cannot be read or names another service gives exactly one "Error" box with the stop
// icon and no main window. The other replies give no box. In every case the run makes exactly one
// request, so a bad reply does not lead to a second check.
TEST_F(VersionCheck, EachReplyLeadsToItsOutcomeAfterExactlyOneRequest) {
  const ReplyCase cases[] = {
      {"result 0", "\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":0}", nullptr},
      {"maintenance", "\n{\"service_code\":\"kd_classic\",\"Result\":0,\"maintenance_flag\":1}", nullptr},
      {"result 2", "\n{\"service_code\":\"kd_classic\",\"Result\":2}", nullptr},
      // Real numbers are read through a string stream: the stream library must work in the
      // launcher although nothing sets up the standard streams at its start.
      {"real numbers", "\n{\"service_code\":\"kd_classic\",\"Result\":0.5e0,\"maintenance_flag\":-1.25}", nullptr},
      {"html error page", "status: 500\ncontent-type: text/html\n\n<html><body><h1>500 Internal Server Error</h1></body></html>",
       "Could not Reader Parse"},
      {"not an object", "\n[{\"service_code\":\"kd_classic\",\"Result\":0}]", "Could not Reader Parse"},
      {"no service code", "\n{\"Result\":0}", "Difference Service Code"},
      {"other service code", "\n{\"service_code\":\"kd_modern\",\"Result\":1}", "Difference Service Code"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark is reset for each case, so NewRequests sees only that case's run and not the checks
    // made by earlier cases.
    requestsBefore_ = service_->CheckRequests().size();
    service_->SetScenario(c.scenario);
    const LauncherRunResult run = Run();
    ASSERT_TRUE(run.Ended());
    if (c.message) {
      ASSERT_EQ(run.messages.size(), 1u);
      EXPECT_EQ(run.messages[0].dialog.caption, "Error");
      EXPECT_EQ(run.messages[0].dialog.MessageText(), c.message);
      EXPECT_EQ(run.messages[0].dialog.icon, BoxIcon::Stop);
    } else {
      EXPECT_TRUE(run.messages.empty());
    }
    // Only a reply that lets the client start opens the main window.
    EXPECT_EQ(run.sawMainWindow, c.message == nullptr);
    EXPECT_EQ(NewRequests(), std::vector<std::string>{kExpectedRequest});
  }
}

// Result given as 1, true or 1.7 is expected to lead to the same single patch request. The address
// arrives decoded: %3A and %2F become ':' and '/', lowercase %3a is decoded too, '+' stays a plus,
// and the trailing %2, which lacks a second digit, is left as written.
TEST_F(VersionCheck, ResultOneHandsTheDecodedAddressToTheGameManagerAndEndsTheRun) {
  const std::string arguments = "/HalcyraPP:passport-1 /Server:7 -hxl";
  for (const char* result : {"1", "true", "1.7"}) {
    SCOPED_TRACE(result);
    // The portal log is emptied on each pass, so the single request expected belongs to this pass.
    install_.Write(kPortalLog, "");
    service_->SetScenario(std::string("\n{\"service_code\":\"kd_classic\",\"Result\":") + result +
                          ",\"patch_url\":\"http%3A%2F%2Fpatch.example%2Fkd%3a2308+02%2\"}");
    const LauncherRunResult run = Run(arguments);
    ASSERT_TRUE(run.exited);  // the launcher quits and leaves the update to the game manager
    EXPECT_TRUE(run.messages.empty());
    const std::vector<LoggedPatchRequest> requests = PatchRequestsLogged(install_.File(kPortalLog));
    ASSERT_EQ(requests.size(), 1u);
    // The command line is the quoted launcher path, then the launcher's arguments exactly as
    // given.
    EXPECT_EQ(requests[0], (LoggedPatchRequest{.gameCode = "83894791",
                                               .patchAddress = "http://patch.example/kd:2308+02%2",
                                               .directory = install_.Path(),
                                               .commandLine = "\"" + install_.Launcher() + "\" " + arguments,
                                               .firstOption = "1",
                                               .secondOption = "0",
                                               .thirdOption = "1",
                                               .shortText = "",
                                               .fourthOption = "0",
                                               .longText = "",
                                               .fifthOption = "0"}));
  }
}

// With ExecuteHGMPatcher=0 in hxcogame.ini the request is still logged once. The launcher still
// exits, and it reports the refusal in one stop box.
TEST_F(VersionCheck, APatchRequestTheGameManagerRefusesIsReportedAndEndsTheRun) {
  install_.Write("hxcogame.ini", "[hxcogame]\r\nExecuteHGMPatcher=0\r\n");
  install_.Write(kPortalLog, "");
  service_->SetScenario("\n{\"service_code\":\"kd_classic\",\"Result\":1,\"patch_url\":\"http://p.example/x\"}");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.exited);  // the launcher quits and leaves the update to the game manager
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.caption, "Error");
  EXPECT_EQ(run.messages[0].dialog.MessageText(), "Could not find HGM Module");
  EXPECT_EQ(run.messages[0].dialog.icon, BoxIcon::Stop);
  EXPECT_EQ(PatchRequestsLogged(install_.File(kPortalLog)).size(), 1u);
}

// The reply is valid JSON, so it fails only because of its size. It is reported as a parse failure
// and not as a transfer error.
TEST_F(VersionCheck, AnOverlongReplyIsUnreadable) {
  // Two mebibytes of JSON whitespace before a valid reply: past the kept maximum.
  service_->SetScenario("\n" + std::string(2 * 1024 * 1024, ' ') + "{\"service_code\":\"kd_classic\",\"Result\":0}");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.MessageText(), "Could not Reader Parse");
}

TEST_F(VersionCheck, AClosedPortShowsTheSetLanguageAddressAndTheTransferError) {
  const int closed = ClosedLocalPort();
  ASSERT_GT(closed, 0);
  install_.Write("Endpoints.cfg", "[Endpoints]\r\nVersionService=http://127.0.0.1:" + std::to_string(closed) +
                                      "\r\nAccountSite=" + service_->BaseAddress() + "\r\nGameSiteRoot=" +
                                      service_->BaseAddress() + "\r\n");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.caption, "Error");
  EXPECT_EQ(run.messages[0].dialog.MessageText(), ConnectFailureText("Couldn't connect to server"));
  EXPECT_EQ(run.messages[0].dialog.icon, BoxIcon::Stop);
  EXPECT_TRUE(NewRequests().empty());
}

TEST_F(VersionCheck, AServiceThatDoesNotAnswerIsGivenUpAfterAboutThreeSeconds) {
  // A 20-second delay lies far past the launcher's timeout. The upper bound of 9 seconds leaves
  // room for start-up on a slow host while still ruling out waiting for the reply.
  service_->SetScenario("delay-ms: 20000\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].dialog.MessageText(), ConnectFailureText("Timeout was reached"));
  // The transfer starts after the launcher's start-up, so at least its 3 seconds have passed.
  EXPECT_GE(run.messages[0].afterMs, 3000u);
  EXPECT_LT(run.messages[0].afterMs, 9000u);
}

TEST_F(VersionCheck, StaleFilesOfTheWorkingDirectoryAreGoneAfterTheCheck) {
  service_->SetScenario("\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  // keep.txt matches none of the stale names and must survive. The four other files must be
  // deleted.
  for (const char* name : {"old.log", "x.aks", "DServer.txt", "server.cfg", "keep.txt"}) work_.Write(name, "x");
  install_.Write("beside.log", "x");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  for (const char* name : {"old.log", "x.aks", "DServer.txt", "server.cfg"}) EXPECT_FALSE(work_.Exists(name)) << name;
  EXPECT_TRUE(work_.Exists("keep.txt"));
  EXPECT_TRUE(install_.Exists("beside.log"));  // the launcher's own folder is not the working directory
}

TEST_F(VersionCheck, TheSplashTakesTheSizeOfItsPicture) {
  // The 1.5-second delay keeps the splash up long enough for the runner to record its size.
  service_->SetScenario("delay-ms: 1500\n\n{\"service_code\":\"kd_classic\",\"Result\":0}");
  const LauncherRunResult run = Run();
  ASSERT_TRUE(run.Ended());
  ASSERT_TRUE(run.sawSplash);

  // Bitmap 194 as the launcher carries it.
  HMODULE exe = LoadLibraryExA(install_.Launcher().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // A bitmap resource starts directly with its BITMAPINFOHEADER, with no file header. The size
  // check below ensures the whole header lies inside the resource before it is read.
  HRSRC found = FindResourceA(exe, MAKEINTRESOURCEA(194), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  ASSERT_NE(found, nullptr);
  ASSERT_GE(SizeofResource(exe, found), sizeof(BITMAPINFOHEADER));
  const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(exe, found)));
  EXPECT_EQ(header->biWidth, 534);
  EXPECT_EQ(header->biHeight, 94);
  EXPECT_EQ(header->biBitCount, 24);
  EXPECT_EQ(run.splashSize.cx, header->biWidth);
  EXPECT_EQ(run.splashSize.cy, header->biHeight);
  FreeLibrary(exe);
}

}  // namespace
}  // namespace kdtest
