#pragma once
// The stand-in's strict reader of request envelopes: cipher-1 magics, exact length, check value
// and cipher id; then one function object ("fo", version 1, flag 1) whose body holds exactly
// the fields its function code defines. Anything else is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hxco {

// The largest request envelope the stand-in reads through a bare pointer.
constexpr uint32_t kMaxRequestPayload = 1 << 20;

struct Request {
  uint32_t functionCode = 0;
  uint32_t targetKey = 0;
  // name and value of each field after the target key, in wire order; texts as UTF-8
  std::vector<std::pair<std::string, std::string>> fields;
};

struct ReadOutcome {
  bool ok = false;
  const char* error = "";  // a short machine-readable reason when !ok
  Request request;
};

// `size` is the number of bytes readable at `envelope`.
ReadOutcome ReadRequest(uint32_t functionCode, uint32_t cipherId, const uint8_t* envelope, size_t size);

}  // namespace hxco
