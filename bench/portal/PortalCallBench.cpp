// Calls per second through the whole call path against an in-memory library that descrambles
// each request and answers with a cipher-1 reply in the caller's buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "portal/HXCallPath.h"
#include "portal/HXExecuteHGMPatcherFunc.h"
#include "portal/HXIsHGMInstalledFunc.h"
#include "portal/HXSimpleStream.h"
#include "portal/StreamCryptor.h"

namespace {

// An in-memory IHXLibrary whose every call, whatever the function id, answers with one reply built
// once here, so each iteration times the call path rather than the library.
class LoopbackLibrary final : public IHXLibrary {
public:
  LoopbackLibrary() {
    // the reply: result 1, installed 1, scrambled under cipher 1
    CHXIsHGMInstalledFunc reply;
    reply.SetResult(1);
    reply.m_nInstalled = 1;
    CHXSimpleStream stream(64);
    reply.Serialize(stream);
    stream.ApplyCipher(1);
    const uint8_t* envelope = stream.FinishEnvelope();
    reply_.assign(envelope, envelope + stream.Length() + 12);
  }

  // Reads the payload length n from bytes 4 to 7 of the envelope, copies the n bytes after the
  // 8-byte prefix and decrypts them, so descrambling a request is part of the measured cost; a
  // nonzero Decrypt result returns 0, otherwise the prebuilt reply is copied into *reply, which
  // must hold reply_.size() bytes.
  int32_t CallHXFunction(uint32_t, const uint8_t* envelope, uint32_t, uint8_t** reply, uint32_t*) override {
    uint32_t n;
    std::memcpy(&n, envelope + 4, 4);
    // scratch_ is reused across calls, so requests of the same size need no new allocation once it
    // has grown.
    scratch_.assign(envelope + 8, envelope + 8 + n);
    if (CStreamCryptor_v1().Decrypt(scratch_.data(), n, n) != 0) return 0;
    std::memcpy(*reply, reply_.data(), reply_.size());
    return 1;
  }
  // Nothing to free: the reply was copied into the caller's buffer, not into memory this library
  // allocated.
  void MemoryFree(uint8_t*) override {}

private:
  std::vector<uint8_t> reply_;
  std::vector<uint8_t> scratch_;
};

// 1 MiB (1048576 bytes), the buffer RunHXCall is given for the reply.
constexpr uint32_t kBufferSize = 1048576;

void BM_IsHGMInstalledCall(benchmark::State& state) {
  LoopbackLibrary library;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kBufferSize]);
  for (auto _ : state) {
    CHXIsHGMInstalledFunc f;
    const uint32_t result =
        kd::portal::RunHXCall(f, library, {buffer.get(), kBufferSize}, 0, kd::portal::DefaultAnsiCodec());
    // The constructor's reply carries result 1 and installed 1, so any other value means the path
    // broke, and the run is marked failed.
    if (result != 1 || f.m_nInstalled != 1) state.SkipWithError("call failed");
    benchmark::DoNotOptimize(f.m_nInstalled);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IsHGMInstalledCall);

void BM_PatchRequestCall(benchmark::State& state) {
  LoopbackLibrary library;
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[kBufferSize]);
  const std::string address = "https://patch.example/kardune/2308.02/" + std::string(200, 'p');
  for (auto _ : state) {
    // Built fresh each iteration with an address over 200 characters long, so the allocation and
    // the serialising of long strings are timed with the call.
    auto f = std::make_unique<CHXExecuteHGMPatcherFunc>(kd::portal::PatchRequest{
        .gameCode = 83894791,
        .patchAddress = address,
        .directory = "C:\\Kardune",
        .commandLine = "\"C:\\Kardune\\Upgrader.exe\"",
        .thirdOption = 1});
    // the loopback answers with an installed-query reply: decoding reads the result only
    benchmark::DoNotOptimize(
        kd::portal::RunHXCall(*f, library, {buffer.get(), kBufferSize}, 0, kd::portal::DefaultAnsiCodec()));
  }
  // One item per call, so the report reads as calls per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PatchRequestCall);

}  // namespace
