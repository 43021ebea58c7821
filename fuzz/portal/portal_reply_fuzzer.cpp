// Reply handling as the call path does it: AttachReply on bytes of known size, descrambling,
// then decoding into each function object. The first byte chooses the object and how the rest
// is wrapped, so that both the envelope checks and the object decoder are reached.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSetLocaleFunc.h"
#include "portal/LittleEndian.h"
#include "portal/StreamCryptor.h"

namespace {

std::vector<uint8_t> Wrap(uint32_t header, const uint8_t* payload, size_t size, uint32_t trailer, bool scramble) {
  std::vector<uint8_t> out(8 + size + 10 + 4);
  std::memcpy(out.data() + 8, payload, size);
  uint32_t length = static_cast<uint32_t>(size);
  if (scramble) CStreamCryptor_v1().Encrypt(out.data() + 8, length + 10, length);
  out.resize(8 + length + 4);
  kd::portal::StoreLe32(out.data(), header);
  kd::portal::StoreLe32(out.data() + 4, length);
  kd::portal::StoreLe32(out.data() + 8 + length, trailer);
  return out;
}

void Decode(CHXFunc& f, CHXSimpleStream& stream, uint32_t direction) {
  f.SetDirection(direction);
  f.Deserialize(stream);
  // a second object may follow; reading on from wherever the first ended must stay in bounds
  f.Deserialize(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  const uint8_t mode = data[0];
  const uint8_t* rest = data + 1;
  const size_t restSize = size - 1;

  std::vector<uint8_t> envelope;
  switch ((mode >> 2) & 3) {
    case 0: envelope.assign(rest, rest + restSize); break;
    case 1: envelope = Wrap(0x001FCA34, rest, restSize, 0x008A119E, false); break;
    case 2: envelope = Wrap(0x0A98C32A, rest, restSize, 0x820A9E12, true); break;
    default: envelope = Wrap(0x0A98C32A, rest, restSize, 0x820A9E12, false); break;
  }
  CHXSimpleStream stream;
  if (!stream.AttachReply(envelope.data(), envelope.size())) return 0;

  switch (mode & 3) {
    case 0: {
      CHXSetLocaleFunc f(0, 0);
      Decode(f, stream, mode & 0x10 ? CHXFunc::kEncoding : CHXFunc::kDecoding);
      break;
    }
    case 1: {
      CHXIsHGMInstalledFunc f;
      Decode(f, stream, CHXFunc::kDecoding);
      break;
    }
    default: {
      CHXExecuteHGMPatcherFunc f;
      // decoding a request exercises every text read into a fixed buffer
      Decode(f, stream, (mode & 3) == 3 ? CHXFunc::kEncoding : CHXFunc::kDecoding);
      break;
    }
  }
  return 0;
}
