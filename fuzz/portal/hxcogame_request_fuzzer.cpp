// The stand-in library's strict request reader. The first byte chooses the function code,
// the cipher argument, and whether the rest is sent as it is or scrambled into a proper
// cipher-1 envelope so that the object and field checks are reached.
#include <cstddef>
#include <cstdint>

#include "RequestReader.h"
#include "WireCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 17) return 0;
  static constexpr uint32_t kCodes[4] = {0x2104, 0x8017, 0x8015, 0x1234};
  const uint8_t mode = data[0];
  const uint32_t code = kCodes[mode & 3];
  const uint32_t cipher = (mode & 0x10) ? 0 : 1;
  hxco::Bytes rest(data + 1, data + size);
  if (mode & 0x04) {
    const hxco::Bytes payload = hxco::Scramble1(rest, mode);
    rest.clear();
    hxco::PutLe32(rest, hxco::kHeaderMagic1);
    hxco::PutLe32(rest, static_cast<uint32_t>(payload.size()));
    rest.insert(rest.end(), payload.begin(), payload.end());
    hxco::PutLe32(rest, hxco::kTrailerMagic1);
  }
  const hxco::ReadOutcome read = hxco::ReadRequest(code, cipher, rest.data(), rest.size());
  // an accepted request always names its fields by the code it was read for
  if (read.ok && read.request.functionCode != code) __builtin_trap();
  return 0;
}
