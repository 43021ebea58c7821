/*
 * Reads the service's command line with the shared run options alone and returns them only on
 * success.
 */
#include "Options.h"

namespace kd::standin {

OptionsOutcome ParseServiceOptions(const std::vector<std::string>& args) {
  OptionsOutcome outcome;
  ServiceOptions options;
  if (ParseRunOptions(args, options, outcome.error)) outcome.options = std::move(options);
  return outcome;
}

}  // namespace kd::standin
