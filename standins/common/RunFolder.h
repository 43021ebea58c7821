#pragma once
// The folder a Linux stand-in shares with whoever started it (--dir DIR):
//
//   DIR/port   written once the stand-in listens; a reader sees the whole number or no file
//   DIR/stop   the stand-in ends once this file appears (or once its --lifetime has passed)
//
// Both are removed again when the stand-in ends.
#include <chrono>
#include <filesystem>

namespace kd::standin {

// Writes DIR/port beside it first and renames it into place, so it never holds half a number.
void WritePortFile(const std::filesystem::path& dir, int port);

// When a run that starts now ends: once DIR/stop appears, or after `lifetimeSeconds` (0: never).
class RunEnd {
public:
  RunEnd(std::filesystem::path dir, int lifetimeSeconds);
  bool Due() const;

private:
  const std::filesystem::path stopFile_;
  const int lifetimeSeconds_;
  const std::chrono::steady_clock::time_point deadline_;
};

// Removes DIR/port and DIR/stop, the files of a run that has ended.
void RemoveRunFiles(const std::filesystem::path& dir);

}  // namespace kd::standin
