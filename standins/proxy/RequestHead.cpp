/*
 * Splits a forward proxy's request head into the request line fields and the headers. NextLine
 * takes one line at a time, the absolute address is cut into host, port and origin-form path, and
 * the remaining lines become name and trimmed value pairs. Name lookups compare ASCII letters
 * without regard to case.
 */
#include "RequestHead.h"

#include <charconv>

namespace kd::standin {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Splits off the next line (ended by CR LF or LF).
std::string_view NextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

// A linear scan, so a repeated header yields its first occurrence.
std::optional<std::string> RequestHead::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameIgnoringCase(key, name)) return value;
  return std::nullopt;
}

std::optional<RequestHead> ParseRequestHead(std::string_view head, std::string& error) {
  if (head.size() > kMaxHeadBytes) {
    error = "head too long";
    return std::nullopt;
  }
  RequestHead request;
  const std::string_view line = NextLine(head);
  // Splitting on the first and last space leaves any inner spaces in the target; a line with one
  // space or none is refused.
  const size_t first = line.find(' ');
  const size_t last = line.rfind(' ');
  if (first == std::string_view::npos || first == last) {
    error = "not a request line";
    return std::nullopt;
  }
  request.method = std::string(line.substr(0, first));
  request.target = std::string(line.substr(first + 1, last - first - 1));
  request.version = std::string(line.substr(last + 1));
  if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0") {
    error = "not HTTP/1.x";
    return std::nullopt;
  }
  std::string_view target = request.target;
  if (target.size() < 7 || !SameIgnoringCase(target.substr(0, 7), "http://")) {
    error = "not an absolute http address";
    return std::nullopt;
  }
  target.remove_prefix(7);
  const size_t pathStart = target.find_first_of("/?");
  const std::string_view authority = target.substr(0, pathStart);
  request.path = pathStart == std::string_view::npos ? "/" : std::string(target.substr(pathStart));
  if (request.path.front() == '?') request.path.insert(0, "/");
  // Without a colon the port stays 80. '@' and brackets are refused, so userinfo and bracketed
  // addresses are not parsed.
  const size_t colon = authority.rfind(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.find_first_of("@[] ") != std::string_view::npos) {
    error = "no usable host";
    return std::nullopt;
  }
  for (char c : host) request.host.push_back(Lower(c));
  if (colon != std::string_view::npos) {
    const std::string_view digits = authority.substr(colon + 1);
    // The port must be all digits with nothing after them, within 1 to 65535.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), request.port);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || request.port < 1 ||
        request.port > 65535) {
      error = "bad port";
      return std::nullopt;
    }
  }
  while (!head.empty()) {
    const std::string_view header = NextLine(head);
    // Blank lines are skipped; a line with no colon or with an empty name ends the parse with an
    // error.
    if (header.empty()) continue;
    const size_t separator = header.find(':');
    if (separator == std::string_view::npos || separator == 0) {
      error = "bad header line";
      return std::nullopt;
    }
    request.headers.emplace_back(std::string(header.substr(0, separator)), std::string(Trim(header.substr(separator + 1))));
  }
  return request;
}

}  // namespace kd::standin
