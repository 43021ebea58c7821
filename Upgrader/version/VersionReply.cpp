#include "version/VersionReply.h"

#include <json/json.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>

#include "version/PercentDecoding.h"
#include "version/VersionRequest.h"

namespace kd::version {
namespace {

// Comments are allowed, as with the reader's default features.
bool ParseObject(std::string_view body, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  // The reader throws instead of failing on input nested past its depth limit.
  try {
    if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors)) return false;
  } catch (const std::exception&) {
    return false;
  }
  // Only an object has the reply's keys; JsonCpp would throw on member access of anything else.
  return root.isObject();
}

// Member or null; never throws on an object.
const Json::Value& Member(const Json::Value& object, const char* key) {
  static const Json::Value kNull;
  const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : kNull;
}

// A non-string is treated like an absent value.
std::string StringOrEmpty(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

// Non-zero numbers, true, and non-empty strings, arrays and objects count as 1.
int TruthValue(const Json::Value& value) {
  switch (value.type()) {
    case Json::intValue: return value.asInt64() != 0;
    case Json::uintValue: return value.asUInt64() != 0;
    case Json::realValue: return value.asDouble() != 0.0;
    case Json::booleanValue: return value.asBool();
    case Json::stringValue: return !value.asString().empty();
    case Json::arrayValue:
    case Json::objectValue: return value.size() != 0;
    case Json::nullValue: break;
  }
  return 0;
}

// The integer value of "Result": integers as they are, reals truncated toward zero, true 1 and
// false 0. Anything else, and anything outside the 32-bit signed range, has no integer value.
std::optional<int32_t> IntegerValue(const Json::Value& value) {
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
      if (value.isInt()) return value.asInt();
      return std::nullopt;
    case Json::realValue: {
      const double truncated = std::trunc(value.asDouble());
      if (!(truncated >= kMin && truncated <= kMax)) return std::nullopt;
      return static_cast<int32_t>(truncated);
    }
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    default: return std::nullopt;
  }
}

}  // namespace

VersionOutcome EvaluateVersionReply(std::string_view body) {
  VersionOutcome outcome;
  Json::Value root;
  if (!ParseObject(body, root)) return outcome;

  if (StringOrEmpty(Member(root, "service_code")) != kServiceCode) {
    outcome.verdict = VersionVerdict::kServiceCodeMismatch;
    return outcome;
  }

  const Json::Value& maintenance = Member(root, "maintenance_flag");
  if (!maintenance.isNull()) outcome.maintenance = TruthValue(maintenance);

  if (IntegerValue(Member(root, "Result")) != 1) {
    outcome.verdict = VersionVerdict::kGoOn;
    return outcome;
  }
  outcome.verdict = VersionVerdict::kPatch;
  outcome.patchAddress = DecodePercent(StringOrEmpty(Member(root, "patch_url")));
  return outcome;
}

}  // namespace kd::version
