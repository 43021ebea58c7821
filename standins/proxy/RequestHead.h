#pragma once
// A proxy request's head as a client sends it to a forward proxy: the request line with an
// absolute address ("POST http://host[:port]/path HTTP/1.1"), header lines, a blank line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kd::standin {

// A longer head is refused.
inline constexpr size_t kMaxHeadBytes = 16 * 1024;

struct RequestHead {
  std::string method;
  std::string target;  // as sent
  std::string host;    // lower case
  int port = 80;
  std::string path;    // the origin form the server gets: "/path?query"
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name (without regard to case).
  std::optional<std::string> Header(std::string_view name) const;
};

// head: the bytes before the blank line ("\r\n\r\n"). None, with the reason in error, for a
// head that is not an absolute-form HTTP/1.x request.
std::optional<RequestHead> ParseRequestHead(std::string_view head, std::string& error);

}  // namespace kd::standin
