/*
 * Maps a language code to the switch the game is started with, by a linear, case-blind search of a
 * fixed seven-row table, falling back to the English switch.
 */
#include "start/StartSwitch.h"

#include <array>
#include <utility>

namespace kd {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII A to Z are folded, so "deu" matches "DEU" but every other byte must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view GetStartSwitch(std::optional<std::string_view> code) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSwitches{{
      {"ENG", " --lc=EN"},
      {"TUR", " --lc=TR"},
      {"DEU", " --lc=DE"},
      {"ITA", " --lc=IT"},
      {"POL", " --lc=PL"},
      {"ARB", " --lc=AR"},
      {"SCN", " --lc=CN"},
  }};
  if (code) {
    for (const auto& [known, startSwitch] : kSwitches)
      if (EqualsIgnoringCase(*code, known)) return startSwitch;
  }
  // Reached both for no code and for a code with no row, such as "FRA".
  return " --lc=EN";
}

}  // namespace kd
