#pragma once
#include <windows.h>

#include <string>

namespace kd {

// UTF-16 to a narrow string in a code page (0 = the system's ANSI code page).
// A null input gives the empty string.
std::string WideToNarrow(const wchar_t* text, UINT codePage = CP_ACP);
std::string WideToNarrow(const std::wstring& text, UINT codePage = CP_ACP);
std::wstring NarrowToWide(const std::string& text, UINT codePage = CP_ACP);

}  // namespace kd
