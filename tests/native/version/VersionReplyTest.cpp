/*
 * Runs reply bodies through EvaluateVersionReply and checks the verdict, maintenance value and
 * patch address it gives. A parameterised table covers ordinary replies, the spellings of Result,
 * service code mismatches and bodies that are no object at all. Separate tests push Result and
 * maintenance_flag past their types and ranges, give patch_url other types and nest input deeply.
 */
#include "version/VersionReply.h"

#include <gtest/gtest.h>

namespace kd::version {
namespace {

struct ReplyCase {
  const char* name;
  const char* body;
  VersionVerdict verdict;
  std::optional<int> maintenance;
  const char* patchAddress;
};

// gtest calls this to print a parameter, so a failing case is shown by its name rather than as raw
// bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class EvaluateVersionReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(EvaluateVersionReplyTest, GivesTheVerdictMaintenanceAndAddress) {
  const ReplyCase& c = GetParam();
  const VersionOutcome outcome = EvaluateVersionReply(c.body);
  EXPECT_EQ(outcome.verdict, c.verdict);
  EXPECT_EQ(outcome.maintenance, c.maintenance);
  EXPECT_EQ(outcome.patchAddress, c.patchAddress);
}

constexpr auto kOn = VersionVerdict::kGoOn;
constexpr auto kPatch = VersionVerdict::kPatch;
constexpr auto kBadCode = VersionVerdict::kServiceCodeMismatch;
constexpr auto kUnreadable = VersionVerdict::kUnreadable;
// An empty optional, for cases that expect no maintenance value.
constexpr std::optional<int> kNone;

// Result behaves as a 32-bit integer cut toward zero. true and 1.7 give 1, the only value that
// asks for a patch, while false, 2 and -0.9 go on. An absent or null maintenance_flag gives no
// value, and so does a mismatched service code. patch_url is percent-decoded, so "%2Fa%3ab+c"
// becomes "/a:b+c" with '+' kept.
INSTANTIATE_TEST_SUITE_P(
    Replies, EvaluateVersionReplyTest,
    ::testing::Values(
        // The ordinary answers.
        ReplyCase{"result0", R"({"service_code":"kd_classic","Result":0,"maintenance_flag":0})", kOn, 0, ""},
        ReplyCase{"maintenance", R"({"service_code":"kd_classic","Result":0,"maintenance_flag":1})", kOn, 1, ""},
        ReplyCase{"noMaintenanceKey", R"({"service_code":"kd_classic","Result":0})", kOn, kNone, ""},
        ReplyCase{"nullMaintenance", R"({"service_code":"kd_classic","maintenance_flag":null})", kOn, kNone, ""},
        ReplyCase{"result2", R"({"service_code":"kd_classic","Result":2})", kOn, kNone, ""},
        ReplyCase{"noResult", R"({"service_code":"kd_classic"})", kOn, kNone, ""},
        // Result 1 in its three spellings.
        ReplyCase{"result1", R"({"service_code":"kd_classic","Result":1,"patch_url":"http://p/x"})", kPatch, kNone,
                  "http://p/x"},
        ReplyCase{"resultTrue", R"({"service_code":"kd_classic","Result":true,"patch_url":"a"})", kPatch, kNone, "a"},
        ReplyCase{"resultReal", R"({"service_code":"kd_classic","Result":1.7,"patch_url":"a"})", kPatch, kNone, "a"},
        ReplyCase{"resultFalse", R"({"service_code":"kd_classic","Result":false})", kOn, kNone, ""},
        ReplyCase{"resultMinusReal", R"({"service_code":"kd_classic","Result":-0.9})", kOn, kNone, ""},
        // The maintenance flag is kept even when the client is then patched.
        ReplyCase{"patchUnderMaintenance",
                  R"({"service_code":"kd_classic","Result":1,"maintenance_flag":true,"patch_url":"%2Fa%3ab+c"})",
                  kPatch, 1, "/a:b+c"},
        ReplyCase{"noPatchUrl", R"({"service_code":"kd_classic","Result":1})", kPatch, kNone, ""},
        // Comments are allowed.
        ReplyCase{"comments", "// reply\n{\"service_code\":\"kd_classic\" /* ours */, \"Result\":0}", kOn, kNone, ""},
        // Service code: missing, different, another case, not a string, cut by a zero.
        ReplyCase{"noServiceCode", R"({"Result":1,"patch_url":"a"})", kBadCode, kNone, ""},
        ReplyCase{"otherServiceCode", R"({"service_code":"kd_modern","Result":0})", kBadCode, kNone, ""},
        ReplyCase{"upperServiceCode", R"({"service_code":"KD_CLASSIC","Result":0})", kBadCode, kNone, ""},
        ReplyCase{"numberServiceCode", R"({"service_code":5,"Result":0})", kBadCode, kNone, ""},
        ReplyCase{"arrayServiceCode", R"({"service_code":["kd_classic"],"Result":0})", kBadCode, kNone, ""},
        ReplyCase{"zeroInServiceCode", R"({"service_code":"kd_classic\u0000x","Result":0})", kBadCode, kNone, ""},
        ReplyCase{"badCodeIgnoresMaintenance", R"({"service_code":"x","maintenance_flag":1})", kBadCode, kNone, ""},
        // Not a reply at all.
        ReplyCase{"empty", "", kUnreadable, kNone, ""},
        ReplyCase{"htmlErrorPage", "<html><body><h1>500 Internal Server Error</h1></body></html>", kUnreadable,
                  kNone, ""},
        ReplyCase{"truncated", R"({"service_code":"kd_classic","Res)", kUnreadable, kNone, ""},
        ReplyCase{"array", R"([{"service_code":"kd_classic","Result":1}])", kUnreadable, kNone, ""},
        ReplyCase{"string", R"("kd_classic")", kUnreadable, kNone, ""},
        ReplyCase{"number", "1", kUnreadable, kNone, ""},
        ReplyCase{"null", "null", kUnreadable, kNone, ""}));

// Results that are neither numbers nor truth values, or that leave the 32-bit range, are no
// update request; in particular none wraps around to 1.
TEST(EvaluateVersionReply, ResultsWithoutA32BitIntegerValueGoOn) {
  // Each of these would become 1 if wrapped: 4294967297 is 2^32 + 1, -4294967295 is 1 - 2^32, and
  // 18446744073709551617 is 2^64 + 1. 2147483648 is one past the largest 32-bit value. A go-on
  // verdict leaves the address empty even though patch_url is set.
  for (const char* result : {"\"1\"", "[1]", "{\"a\":1}", "4294967297", "-4294967295", "1e300", "-1e300",
                             "2147483648", "18446744073709551617"}) {
    SCOPED_TRACE(result);
    const std::string body = std::string(R"({"service_code":"kd_classic","patch_url":"a","Result":)") + result + "}";
    const VersionOutcome outcome = EvaluateVersionReply(body);
    EXPECT_EQ(outcome.verdict, VersionVerdict::kGoOn);
    EXPECT_EQ(outcome.patchAddress, "");
  }
}

TEST(EvaluateVersionReply, ResultAtTheEdgesOfThe32BitRange) {
  // The two extremes, and 2147483647.9, which cuts to 2147483647, are read as integers and go on
  // because none is 1.
  for (const char* result : {"2147483647", "-2147483648", "2147483647.9"}) {
    SCOPED_TRACE(result);
    const std::string body = std::string(R"({"service_code":"kd_classic","Result":)") + result + "}";
    EXPECT_EQ(EvaluateVersionReply(body).verdict, VersionVerdict::kGoOn);
  }
}

TEST(EvaluateVersionReply, MaintenanceFlagTakesTheTruthValueOfAnyType) {
  // Numbers count as true when nonzero, and strings, arrays and objects when not empty, whatever
  // they hold. So "0", [0] and {"a":0} are true, and the largest unsigned 64-bit value is true
  // rather than cut.
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"0", 0}, {"-3", 1}, {"0.0", 0}, {"0.25", 1}, {"true", 1}, {"false", 0},
      {"\"\"", 0}, {"\"0\"", 1}, {"[]", 0}, {"[0]", 1}, {"{}", 0}, {"{\"a\":0}", 1}, {"18446744073709551615", 1},
  };
  for (const auto& [flag, expected] : cases) {
    SCOPED_TRACE(flag);
    const std::string body = std::string(R"({"service_code":"kd_classic","maintenance_flag":)") + flag + "}";
    EXPECT_EQ(EvaluateVersionReply(body).maintenance, expected);
  }
}

TEST(EvaluateVersionReply, APatchUrlThatIsNotAStringIsAnEmptyAddress) {
  // A number, boolean, array, object or null in patch_url gives an empty address, while the
  // verdict stays kPatch.
  for (const char* url : {"7", "true", "[\"http://x\"]", "{\"u\":\"http://x\"}", "null"}) {
    SCOPED_TRACE(url);
    const std::string body = std::string(R"({"service_code":"kd_classic","Result":1,"patch_url":)") + url + "}";
    const VersionOutcome outcome = EvaluateVersionReply(body);
    EXPECT_EQ(outcome.verdict, VersionVerdict::kPatch);
    EXPECT_EQ(outcome.patchAddress, "");
  }
}

TEST(EvaluateVersionReply, DeeplyNestedInputIsRefusedWithoutExhaustingTheStack) {
  // With 100000 levels of nested arrays the body is judged unreadable, and the test finishing at
  // all shows parsing kept within the stack.
  const std::string body = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(EvaluateVersionReply(body).verdict, VersionVerdict::kUnreadable);
}

}  // namespace
}  // namespace kd::version
