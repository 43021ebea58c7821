#pragma once
// The language files, relative to the current directory (the launcher's folder once the main
// window is open): Language\Language.cfg offers the codes, Language\UserLanguage.cfg keeps the
// user's choice. Both are read and written with the system's private-profile functions.
#include <optional>
#include <string>
#include <string_view>

#include "ui/LanguageList.h"

namespace kd {

// The code of the system's default language, worked out once per process.
std::string_view GetSystemLanguageCode();

// The saved choice, or the system code when nothing is saved.
std::string ReadUserLanguage();

// Saves a code; without one nothing is written. Failures are ignored.
void WriteUserLanguage(std::optional<std::string_view> code);

// The offered codes and the selection for the user's code.
LanguageList ReadLanguageList(std::string_view userCode);

}  // namespace kd
