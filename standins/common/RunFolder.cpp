#include "RunFolder.h"

#include <fstream>

namespace kd::standin {

namespace fs = std::filesystem;

void WritePortFile(const fs::path& dir, int port) {
  const fs::path partial = dir / "port.partial";
  std::ofstream(partial) << port << '\n';
  // Within one directory the rename replaces the port file in one step.
  fs::rename(partial, dir / "port");
}

RunEnd::RunEnd(fs::path dir, int lifetimeSeconds)
    : stopFile_(std::move(dir) / "stop"),
      lifetimeSeconds_(lifetimeSeconds),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(lifetimeSeconds)) {}

bool RunEnd::Due() const {
  // A lifetime of 0 or less never expires, so only the stop file ends the run.
  return fs::exists(stopFile_) || (lifetimeSeconds_ > 0 && std::chrono::steady_clock::now() >= deadline_);
}

void RemoveRunFiles(const fs::path& dir) {
  fs::remove(dir / "port");
  fs::remove(dir / "stop");
}

}  // namespace kd::standin
