#pragma once
// The account's proxy bypass list: the hosts that are reached directly although a manual proxy
// is set.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kd::version {

// Longer lists are read up to the last whole pattern within this many bytes.
inline constexpr std::size_t kMaxBypassListBytes = 32 * 1024;
// Patterns past this many are not looked at.
inline constexpr std::size_t kMaxBypassPatterns = 1024;

// Whether `host` (of a request to `port`) is on the list. Patterns are separated by ';' or
// blanks and compared without regard to case; '*' stands for any run of characters. A pattern
// with a port ("*.example.com:8080") is compared with "host:port", any other with the host
// alone. "<local>" matches host names without a dot.
bool BypassesProxy(std::string_view bypassList, std::string_view host, uint16_t port);

// '*'-wildcard match of the whole text, without regard to ASCII case.
bool WildcardMatch(std::string_view pattern, std::string_view text);

}  // namespace kd::version
