/*
 * Cuts language file values to three characters, derives the user's code, and builds the offered
 * list by reading keys in index order until a value is not a whole code.
 */
#include "ui/LanguageList.h"

#include <limits>

#include "ui/LanguageCodes.h"

namespace kd {

std::string_view SeenCodeValue(std::string_view value) { return value.substr(0, kLanguageCodeChars); }

std::string LanguageCodeKey(int index) { return "LanguageCode" + std::to_string(index); }

std::string UserLanguageCode(std::string_view saved, std::string_view systemCode) {
  const std::string_view seen = SeenCodeValue(saved);
  return std::string(seen.empty() ? systemCode : seen);
}

LanguageList BuildLanguageList(const std::function<std::string(int)>& readCodeAt, std::string_view userCode) {
  LanguageList list;
  list.faceText = std::string(userCode);
  std::optional<std::size_t> match;
  for (int i = 0; i < std::numeric_limits<int>::max(); ++i) {
    const std::string value = readCodeAt(i);
    const std::string_view code = SeenCodeValue(value);
    // A missing key reads as empty, so it ends the list; a short value such as "EN" ends it too.
    if (code.size() != kLanguageCodeChars) break;
    // A later equal code overwrites the match, so the last one wins.
    if (code == userCode) match = list.codes.size();
    list.codes.emplace_back(code);
  }
  if (!list.codes.empty()) list.selected = match.value_or(0);
  return list;
}

}  // namespace kd
