#pragma once
// While it lives, the test prefix opens http addresses with the test's URL recorder instead of
// Wine's browser, so a test reads what the shell was asked to open. The previous open command
// comes back afterwards.
#include <optional>
#include <string>
#include <vector>

namespace kdtest {

class RecordingUrlHandler {
public:
  RecordingUrlHandler();
  ~RecordingUrlHandler();
  RecordingUrlHandler(const RecordingUrlHandler&) = delete;
  RecordingUrlHandler& operator=(const RecordingUrlHandler&) = delete;

  bool Installed() const { return installed_; }
  // Every address opened so far, in order.
  std::vector<std::string> Opened() const;
  // Waits until more than `known` addresses have been opened; returns them all.
  std::vector<std::string> WaitForMore(size_t known, unsigned timeoutMs) const;

private:
  std::string log_;
  bool installed_ = false;
  std::optional<std::string> previous_;
};

}  // namespace kdtest
