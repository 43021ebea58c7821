/*
 * Matches a host against the bypass list: the list is bounded and split into patterns, and each
 * pattern is tried as "<local>", as a host-and-port wildcard or as a host wildcard, the first
 * match winning.
 */
#include "version/ProxyBypass.h"

#include <algorithm>
#include <string>

#include "version/AsciiText.h"
#include "version/UrlParts.h"

namespace kd::version {
namespace {

constexpr std::string_view kSeparators = "; \t\r\n";

// Whether the pattern names a port: "host:port" or "[v6]:port" (a bare IPv6 literal has more
// than one colon and names none).
bool NamesPort(std::string_view pattern) {
  if (!pattern.empty() && pattern.front() == '[') return pattern.find("]:") != std::string_view::npos;
  // One colon, as in "intranet:8080", names a port; "::1" has two and is a bare literal.
  return std::count(pattern.begin(), pattern.end(), ':') == 1;
}

std::string_view WithoutBrackets(std::string_view pattern) {
  // A bracketed literal such as "[::1]" is compared with the host without its brackets.
  if (pattern.size() >= 2 && pattern.front() == '[' && pattern.back() == ']') return pattern.substr(1, pattern.size() - 2);
  return pattern;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text) {
  // Greedy with one backtrack point, the last '*': linear in practice, at worst
  // pattern x text steps.
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t starText = 0;
  // Example: "*.b" against "a.b": the star is noted, '.' misses 'a', the star takes "a", then ".b"
  // matches.
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starText = t;
    } else if (p < pattern.size() && AsciiLowerChar(pattern[p]) == AsciiLowerChar(text[t])) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool BypassesProxy(std::string_view bypassList, std::string_view host, uint16_t port) {
  if (host.empty()) return false;
  if (bypassList.size() > kMaxBypassListBytes) {
    bypassList = bypassList.substr(0, kMaxBypassListBytes);
    // Backs up to the last separator so that a pattern cut in the middle is not used; a cut list
    // with no separator is read as empty.
    const std::size_t lastSeparator = bypassList.find_last_of(kSeparators);
    bypassList = lastSeparator == std::string_view::npos ? std::string_view() : bypassList.substr(0, lastSeparator);
  }
  const std::string hostAndPort = HostForAddress(host) + ":" + std::to_string(port);
  std::size_t patterns = 0;
  while (!bypassList.empty() && patterns < kMaxBypassPatterns) {
    const std::size_t end = bypassList.find_first_of(kSeparators);
    const std::string_view pattern = bypassList.substr(0, end);
    bypassList = end == std::string_view::npos ? std::string_view() : bypassList.substr(end + 1);
    // Runs of separators give empty patterns, which are skipped without counting toward the limit.
    if (pattern.empty()) continue;
    ++patterns;
    if (EqualsIgnoringCase(pattern, "<local>")) {
      // A dotted host does not end the search here; later patterns are still tried.
      if (host.find('.') == std::string_view::npos) return true;
    } else if (NamesPort(pattern)) {
      if (WildcardMatch(pattern, hostAndPort)) return true;
    } else if (WildcardMatch(WithoutBrackets(pattern), host)) {
      return true;
    }
  }
  return false;
}

}  // namespace kd::version
