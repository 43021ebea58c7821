#pragma once
// Account page addresses that depend on the selected language code.
#include <optional>
#include <string>
#include <string_view>

#include "ui/WebEndpoints.h"

namespace kd {

// "TUR" gives tr-TR, "DEU" de-DE; anything else, and no selection, gives en-US.
// The comparison is case-sensitive.
std::string_view AccountLocale(std::optional<std::string_view> selectedCode);

// The set-language page for the selected code. Before the main window exists there is no
// selection, which gives the en-US page.
std::string GetSetLanguageAddress(const WebEndpoints& endpoints, std::optional<std::string_view> selectedCode);

// The sign-up page for the selected code, with the same choice of locale.
std::string GetSignUpAddress(const WebEndpoints& endpoints, std::optional<std::string_view> selectedCode);

}  // namespace kd
