#pragma once
// CMsgException: an error raised while handling an auth message. Its text is kept in 200
// bytes: at most 199 characters and a terminating zero; longer texts are cut.
#include <cstddef>

namespace kd::net {

class CMsgException {
public:
  static constexpr size_t kTextSize = 200;

  explicit CMsgException(const char* text);
  const char* GetText() const { return text_; }

private:
  char text_[kTextSize];
};

}  // namespace kd::net
