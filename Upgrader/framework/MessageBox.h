#pragma once
#include <windows.h>

#include <string>

namespace kd {

// The framework's message box: caption is the application name, owner the main window if any.
int AfxMessageBox(const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION);
// Same, owned by the given window.
int AfxMessageBox(HWND owner, const char* text, UINT type);
// Same, with a text from the string table; an unknown id shows nothing and returns 0.
int AfxMessageBox(UINT stringId, UINT type = MB_OK | MB_ICONEXCLAMATION);

// A plain system message box with no owner, caption "Error", stop icon and OK button.
void ShowError(const char* text);

// Loads a string-table text; empty when the id is unknown.
std::string LoadResourceString(UINT id);

}  // namespace kd
