/*
 * Reads a scenario from text made of "name: value" lines, a blank line and a body, and formats one
 * tab-separated request log line whose fields are percent-escaped. Only status, delay-ms and
 * content-type are read. Other names and lines without a colon are skipped, and a value that is
 * not a whole non-negative number leaves the field's default.
 */
#include "Scenario.h"

#include <charconv>

namespace kd::standin {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// out is written only on a full match, so "200x" or "-5" leaves it as it was.
void ReadNumber(std::string_view text, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && value >= 0) out = value;
}

// Printable ASCII other than '%' stays as it is; any other byte becomes %XX, so a tab becomes
// "%09" and '%' becomes "%25", and no field can hold the tab that separates fields.
void Escape(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '%') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
}

}  // namespace

Scenario ParseScenario(std::string_view text) {
  Scenario scenario;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    // Trim also strips a trailing CR, so CR LF lines work and a line holding only CR counts as
    // blank.
    const std::string_view line = Trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (line.empty()) {
      // The body is everything after the blank line; a blank last line without a newline sets no
      // body.
      if (eol != std::string_view::npos) scenario.body = std::string(text);
      break;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (name == "status") ReadNumber(value, scenario.status);
    else if (name == "delay-ms") ReadNumber(value, scenario.delayMs);
    else if (name == "content-type") scenario.contentType = std::string(value);
  }
  return scenario;
}

std::string FormatRequestLogLine(std::string_view method, std::string_view target, std::string_view contentType,
                                 std::string_view body) {
  std::string line;
  Escape(line, method);
  line.push_back('\t');
  Escape(line, target);
  line.push_back('\t');
  Escape(line, contentType);
  line.push_back('\t');
  Escape(line, body);
  return line;
}

}  // namespace kd::standin
