#pragma once
// What the stand-in version service answers, read from a small text file that a test writes
// before it starts a launcher:
//
//   status: 500
//   content-type: text/html
//   delay-ms: 5000
//
//   <html>...</html>
//
// Header lines, a blank line, then the reply body as it is sent. Every part is optional;
// without a blank line there is no body line and the default reply body is used.
#include <string>
#include <string_view>

namespace kd::standin {

struct Scenario {
  int status = 200;
  std::string contentType = "application/json";
  int delayMs = 0;
  std::string body = R"({"service_code":"kd_classic","Result":0,"maintenance_flag":0})";
};

// Unknown header names and unreadable numbers are ignored (the default stays).
Scenario ParseScenario(std::string_view text);

// One line of the request log: method, target, content type and body, separated by tabs;
// bytes that are not printable ASCII, and '%', are written as %XX so that a line stays a line.
std::string FormatRequestLogLine(std::string_view method, std::string_view target, std::string_view contentType,
                                 std::string_view body);

}  // namespace kd::standin
