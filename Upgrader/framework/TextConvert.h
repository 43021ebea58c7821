#pragma once
// Conversion between UTF-16 and narrow text in a code page: the one place that calls the
// system's converter. Code page 0 (CP_ACP) is the system's ANSI code page.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace kd {

// UTF-16 to narrow text. A character the code page cannot represent becomes the converter's
// best fit or the code page's default character. A null input gives the empty string.
std::string WideToNarrow(const wchar_t* text, UINT codePage = CP_ACP);
std::string WideToNarrow(std::wstring_view text, UINT codePage = CP_ACP);

// UTF-16 to narrow text only when every character is represented as it is: nullopt when one
// would become a best fit or the default character, when the text holds an unpaired surrogate
// (UTF-8), or when the code page offers no way to tell (UTF-7 and the other code pages that
// take no conversion flags).
std::optional<std::string> WideToNarrowExact(std::wstring_view text, UINT codePage);

// Narrow text to UTF-16; bytes that are not valid in the code page become its replacement
// character.
std::wstring NarrowToWide(std::string_view text, UINT codePage = CP_ACP);

}  // namespace kd
