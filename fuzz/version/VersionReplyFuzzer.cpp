// Reply body -> outcome, for any bytes the version service might send. Besides the sanitizers,
// checks the outcome's own rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "version/PercentDecoding.h"
#include "version/VersionReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const kd::version::VersionOutcome outcome = kd::version::EvaluateVersionReply(body);
  if (outcome.verdict != kd::version::VersionVerdict::kPatch && !outcome.patchAddress.empty()) std::abort();
  if (outcome.maintenance && *outcome.maintenance != 0 && *outcome.maintenance != 1) std::abort();
  if (outcome.patchAddress.find('\0') != std::string::npos) std::abort();

  // The same bytes as a patch address: decoding never grows the text and never keeps a zero byte.
  const std::string decoded = kd::version::DecodePercent(body);
  if (decoded.size() > body.size() || decoded.find('\0') != std::string::npos) std::abort();
  return 0;
}
