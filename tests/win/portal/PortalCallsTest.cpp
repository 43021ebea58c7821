// The launcher's portal operations in this process, through the real call lock, the real
// hxcogame.dll binding and the stand-in library beside this test: reply ciphers and places,
// the release of the library's blocks, refusals and the serialization of concurrent calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "portal/win/HXCOClientObject.h"
#include "support/PortalStandin.h"

namespace kdtest {
namespace {

// Keeps the module path up to and including its last backslash. Without a backslash, npos + 1
// wraps to 0 and only name is returned.
std::string BesideThisTest(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

class PortalCalls : public ::testing::Test {
protected:
  // Resetting before and after each test keeps one test's settings and log from reaching the next.
  void SetUp() override { Configure({}); }
  void TearDown() override { Configure({}); }

  // Settings for the stand-in (defaults for everything not named) and an empty log.
  static void Configure(const std::map<std::string, std::string>& settings) {
    WritePortalSettings(BesideThisTest(kPortalSettings), settings);
    // Removing the log makes each Log() read cover only the calls made since the last Configure.
    DeleteFileA(BesideThisTest(kPortalLog).c_str());
  }
  static std::vector<StandinRecord> Log() { return ReadStandinRecords(BesideThisTest(kPortalLog)); }

  // Every test shares this one instance, so the settings file is the only state that changes
  // between tests.
  CHXCOClientObject& portal_ = CHXCOClientObject::GetInstance();
};

TEST_F(PortalCalls, RepliesUnderEitherCipherInEitherPlaceAreDecodedAndBlocksReleasedOnce) {
  // Four runs cover every combination of reply cipher and reply place.
  for (const char* cipher : {"0", "1"}) {
    for (const char* place : {"buffer", "block"}) {
      SCOPED_TRACE(std::string("cipher ") + cipher + ", " + place);
      Configure({{"ReplyCipher", cipher}, {"ReplyPlace", place}, {"Installed", "7"}});
      // The Installed value of 7 has to come back through the decoded reply in every combination.
      EXPECT_EQ(portal_.IsHGMInstalled(), 7u);

      const std::vector<StandinRecord> log = Log();
      const auto calls = CallsOf(log, "HXCO_CallHXFunction");
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].at("code"), "0x8017");
      // The request always goes out under cipher 1. Only the reply's cipher changes.
      EXPECT_EQ(calls[0].at("cipher"), "1");
      EXPECT_EQ(calls[0].at("capacity"), "1048576");
      EXPECT_EQ(calls[0].at("replycipher"), cipher);
      EXPECT_EQ(calls[0].at("reply"), place);
      const auto frees = CallsOf(log, "HXCO_MemoryFree");
      // A reply left in a library block must be freed exactly once, with the same block the call
      // logged and a result of 1. A reply in the buffer is never freed.
      if (std::string(place) == "block") {
        ASSERT_EQ(frees.size(), 1u);
        EXPECT_EQ(frees[0].at("block"), calls[0].at("block"));
        EXPECT_EQ(frees[0].at("result"), "1");
      } else {
        EXPECT_TRUE(frees.empty());
      }
    }
  }
}

TEST_F(PortalCalls, ALibraryFailureIsZeroAndNothingIsReleased) {
  // The library result 2 turns into 0, and nothing is freed even though the reply was set to a
  // block.
  Configure({{"CallResult", "2"}, {"ReplyPlace", "block"}});
  EXPECT_EQ(portal_.IsHGMInstalled(), 0u);
  EXPECT_TRUE(CallsOf(Log(), "HXCO_MemoryFree").empty());
  EXPECT_EQ(CallsOf(Log(), "HXCO_CallHXFunction").at(0).at("result"), "2");
}

TEST_F(PortalCalls, SetLocaleReportsARefusedFunctionObjectAs3001) {
  Configure({{"SetLocaleFunc", "0"}});
  // The value 77 shows whether SetLocale writes the outputs: 3001 and 0 here, and untouched when
  // the library itself refuses.
  uint32_t error = 77, detail = 77;
  EXPECT_EQ(portal_.SetLocale(768, 600, &error, &detail), 0);
  EXPECT_EQ(error, 3001u);
  EXPECT_EQ(detail, 0u);
  // Null output pointers are accepted and still give 0.
  EXPECT_EQ(portal_.SetLocale(768, 600, nullptr, nullptr), 0);

  // refused by the library itself: no function object is sent and the codes are the library's
  Configure({{"SetLocaleAndRegion", "0"}});
  error = detail = 77;
  EXPECT_EQ(portal_.SetLocale(768, 600, &error, &detail), 0);
  EXPECT_EQ(error, 77u);
  const std::vector<StandinRecord> log = Log();
  EXPECT_TRUE(CallsOf(log, "HXCO_CallHXFunction").empty());
  ASSERT_EQ(CallsOf(log, "HXCO_SetLocaleAndRegion").size(), 1u);
  EXPECT_EQ(CallsOf(log, "HXCO_SetLocaleAndRegion")[0].at("error"), "set");

  Configure({});
  // Default settings let the whole call succeed with 1.
  EXPECT_EQ(portal_.SetLocale(768, 600, nullptr, nullptr), 1);
}

TEST_F(PortalCalls, PatchRequestCarriesItsElevenFieldsAndTheManagersAnswer) {
  // A 40000-character address is logged cut to 32766 characters, while the other fields arrive
  // whole.
  const std::string address(40000, 'u');
  // Fields left unset in the request appear in the log as firstOption 1 and 0 or empty for the
  // rest.
  const CHXCOClientObject::PatchRequest request{.gameCode = 83894791,
                                                .patchAddress = address,
                                                .directory = "C:\\Kardune",
                                                .commandLine = "\"C:\\Kardune\\Upgrader.exe\" -hxl",
                                                .thirdOption = 1};
  EXPECT_EQ(portal_.ExecuteHGMPatcher(request), 1u);
  ASSERT_EQ(CallsOf(Log(), "HXCO_CallHXFunction").size(), 1u);
  const std::vector<LoggedPatchRequest> requests = PatchRequestsLogged(BesideThisTest(kPortalLog));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (LoggedPatchRequest{.gameCode = "83894791",
                                             .patchAddress = std::string(32766, 'u'),
                                             .directory = "C:\\Kardune",
                                             .commandLine = "\"C:\\Kardune\\Upgrader.exe\" -hxl",
                                             .firstOption = "1",
                                             .secondOption = "0",
                                             .thirdOption = "1",
                                             .shortText = "",
                                             .fourthOption = "0",
                                             .longText = "",
                                             .fifthOption = "0"}));

  Configure({{"ExecuteHGMPatcher", "0"}});
  // The extra parentheses keep the initializer's commas from splitting the macro's arguments.
  EXPECT_EQ((portal_.ExecuteHGMPatcher({.gameCode = 74247, .patchAddress = "x"})), 0u);
}

TEST_F(PortalCalls, TwoThreadsCallingAtOnceAreServedOneAfterTheOther) {
  // Two 300 ms calls run one after the other take at least 600 ms. The 550 bound below leaves room
  // for GetTickCount's coarse resolution.
  Configure({{"CallDelayMs", "300"}});
  const DWORD start = GetTickCount();
  uint32_t a = 0, b = 0;
  std::thread first([&] { a = portal_.IsHGMInstalled(); });
  std::thread second([&] { b = portal_.IsHGMInstalled(); });
  first.join();
  second.join();
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 1u);
  const auto calls = CallsOf(Log(), "HXCO_CallHXFunction");
  ASSERT_EQ(calls.size(), 2u);
  // the stand-in counts calls inside it at once; without the call lock the second would see 2
  EXPECT_EQ(calls[0].at("inflight"), "1");
  EXPECT_EQ(calls[1].at("inflight"), "1");
  // Unsigned DWORD subtraction still gives the right elapsed time if the tick count wraps between
  // the two readings.
  EXPECT_GE(GetTickCount() - start, 550u);
}

}  // namespace
}  // namespace kdtest
