/*
 * Reads the proxy's command line by handing ParseRunOptions the shared options, its own two option
 * names and a lambda that reads their values into ProxyOptions; the options are returned only when
 * everything parsed.
 */
#include "ProxyOptions.h"

#include "OptionNumber.h"

namespace kd::standin {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

ProxyOptionsOutcome ParseProxyOptions(const std::vector<std::string>& args) {
  ProxyOptions options;
  // Any name other than --auth is taken as --route. The host is lower-cased to match a parsed
  // request's host, a repeated host keeps its last port, and "=8080" is refused for its empty
  // host.
  const auto readOwn = [&options](const std::string& name, const std::string& value, std::string& error) {
    if (name == "--auth") {
      if (value != "ntlm") {
        error = "--auth: only 'ntlm' is known: '" + value + "'";
        return false;
      }
      options.requireNtlm = true;
      return true;
    }
    const size_t eq = value.find('=');  // --route HOST=PORT
    if (eq == std::string::npos || eq == 0) {
      error = "--route: not HOST=PORT: '" + value + "'";
      return false;
    }
    const std::optional<int> port = ReadOptionNumber(name, value.substr(eq + 1), 1, 65535, error);
    if (!port) return false;
    options.routes[Lower(value.substr(0, eq))] = *port;
    return true;
  };
  ProxyOptionsOutcome outcome;
  if (ParseRunOptions(args, options, outcome.error, {"--route", "--auth"}, readOwn))
    outcome.options = std::move(options);
  return outcome;
}

}  // namespace kd::standin
