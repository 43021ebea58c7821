// Bytes per second through the framing of a connection: a stream of packets is copied into
// the receive buffer as receives of up to 4096 bytes would leave it, and every packet is
// handed to a sink that reads its header (as posting it would copy it, the copy is measured
// separately in the second benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "net/PacketFramer.h"

namespace {

std::vector<uint8_t> Stream(size_t payload, size_t totalBytes) {
  std::vector<uint8_t> stream;
  while (stream.size() < totalBytes) {
    const uint8_t header[8] = {1, 0, 1, 0, static_cast<uint8_t>(payload), static_cast<uint8_t>(payload >> 8), 0, 0};
    stream.insert(stream.end(), header, header + 8);
    stream.insert(stream.end(), payload, static_cast<uint8_t>(stream.size()));
  }
  return stream;
}

template <bool kCopyPacket>
void Framing(benchmark::State& state) {
  const size_t packetSize = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> stream = Stream(packetSize - 8, 4 << 20);
  std::vector<uint8_t> copy(4096);
  size_t packets = 0;
  for (auto _ : state) {
    kd::net::PacketFramer framer;
    size_t pos = 0;
    while (pos < stream.size()) {
      const auto space = framer.FreeSpace();
      const size_t n = std::min(space.size(), stream.size() - pos);
      std::memcpy(space.data(), stream.data() + pos, n);
      pos += n;
      framer.Commit(n, [&](const uint8_t* p, size_t size) {
        if constexpr (kCopyPacket) std::memcpy(copy.data(), p, size);
        benchmark::DoNotOptimize(p[0]);
        ++packets;
      });
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["packets/s"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(Framing<false>)->Name("framing")->Arg(64)->Arg(4096);
BENCHMARK(Framing<true>)->Name("framing_and_packet_copy")->Arg(64)->Arg(4096);
