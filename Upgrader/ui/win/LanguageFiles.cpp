#include "ui/win/LanguageFiles.h"

#include <windows.h>

#include "framework/TextConvert.h"
#include "ui/LanguageCodes.h"

namespace kd {
namespace {

constexpr const wchar_t* kLanguageListFile = L".\\Language\\Language.cfg";
constexpr const wchar_t* kUserLanguageFile = L".\\Language\\UserLanguage.cfg";

// A relative file name made absolute against the current directory; the profile functions
// would otherwise look in the Windows folder.
std::wstring InCurrentDirectory(const wchar_t* relative) {
  wchar_t full[MAX_PATH] = {};
  const DWORD n = GetFullPathNameW(relative, MAX_PATH, full, nullptr);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::wstring(full, n);
}

// A value as the launcher sees it: read into a 4-unit buffer, so at most three characters.
std::string ReadCodeValue(const wchar_t* section, const std::wstring& key, const std::wstring& file) {
  if (file.empty()) return {};
  wchar_t value[kLanguageCodeChars + 1] = {};
  const DWORD n = GetPrivateProfileStringW(section, key.c_str(), L"", value, kLanguageCodeChars + 1, file.c_str());
  return WideToNarrow(std::wstring(value, n));
}

}  // namespace

std::string_view GetSystemLanguageCode() {
  static const std::string_view code = SystemLanguageCode(GetSystemDefaultLangID());
  return code;
}

std::string ReadUserLanguage() {
  const std::string saved = ReadCodeValue(L"Config", L"LanguageCode", InCurrentDirectory(kUserLanguageFile));
  return UserLanguageCode(saved, GetSystemLanguageCode());
}

void WriteUserLanguage(std::optional<std::string_view> code) {
  if (!code) return;
  const std::wstring file = InCurrentDirectory(kUserLanguageFile);
  if (file.empty()) return;
  WritePrivateProfileStringW(L"Config", L"LanguageCode", NarrowToWide(std::string(*code)).c_str(), file.c_str());
}

LanguageList ReadLanguageList(std::string_view userCode) {
  const std::wstring file = InCurrentDirectory(kLanguageListFile);
  return BuildLanguageList(
      [&file](int index) { return ReadCodeValue(L"LanguageList", NarrowToWide(LanguageCodeKey(index)), file); },
      userCode);
}

}  // namespace kd
