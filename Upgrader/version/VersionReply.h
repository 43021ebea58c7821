#pragma once
// What a version service reply tells the launcher to do. Pure evaluation of the reply body;
// showing messages and calling the game manager is the splash window's part.
#include <optional>
#include <string>
#include <string_view>

namespace kd::version {

enum class VersionVerdict {
  kUnreadable,           // not JSON, not a JSON object, or cut off at the size limit
  kServiceCodeMismatch,  // "service_code" missing, not a string or not ours
  kGoOn,                 // "Result" is not 1: the client may start
  kPatch,                // "Result" is 1: hand patchAddress to the game manager
};

struct VersionOutcome {
  VersionVerdict verdict = VersionVerdict::kUnreadable;
  // The maintenance flag when the reply carries one (0 or 1); it is taken over even when the
  // client then has to be patched.
  std::optional<int> maintenance;
  // "patch_url", percent-decoded; empty unless the verdict is kPatch.
  std::string patchAddress;
};

// Evaluates a reply body in the order the launcher reads it: parse, service code, maintenance
// flag, result, patch address.
VersionOutcome EvaluateVersionReply(std::string_view body);

}  // namespace kd::version
