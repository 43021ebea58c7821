#include "framework/TextConvert.h"

#include <climits>

namespace kd {
namespace {

// The converter's sizes are ints: a longer text is not converted.
bool Fits(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

// One pass to measure, one to convert. `usedDefault` is null where the code page takes none.
std::optional<std::string> Narrow(std::wstring_view text, UINT codePage, DWORD flags, BOOL* usedDefault) {
  if (text.empty()) return std::string();
  if (!Fits(text.size())) return std::nullopt;
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(codePage, flags, text.data(), units, nullptr, 0, nullptr, usedDefault);
  if (bytes <= 0) return std::nullopt;
  std::string out(static_cast<size_t>(bytes), '\0');
  if (WideCharToMultiByte(codePage, flags, text.data(), units, out.data(), bytes, nullptr, usedDefault) != bytes)
    return std::nullopt;
  return out;
}

// CP_ACP and CP_OEMCP stand for other code pages, which decide what flags are accepted.
UINT Resolve(UINT codePage) {
  if (codePage == CP_ACP) return GetACP();
  if (codePage == CP_OEMCP) return GetOEMCP();
  return codePage;
}

// Code pages whose converter takes no flags and no default-character report.
bool TakesNoFlags(UINT codePage) {
  return codePage == CP_UTF7 || codePage == 42 || (codePage >= 50220 && codePage <= 50229) ||
         (codePage >= 57002 && codePage <= 57011);
}

}  // namespace

std::string WideToNarrow(const wchar_t* text, UINT codePage) {
  if (!text) return {};
  return WideToNarrow(std::wstring_view(text), codePage);
}

std::string WideToNarrow(std::wstring_view text, UINT codePage) {
  return Narrow(text, codePage, 0, nullptr).value_or(std::string());
}

std::optional<std::string> WideToNarrowExact(std::wstring_view text, UINT codePage) {
  const UINT resolved = Resolve(codePage);
  if (resolved == CP_UTF8) return Narrow(text, resolved, WC_ERR_INVALID_CHARS, nullptr);
  if (TakesNoFlags(resolved)) return text.empty() ? std::optional<std::string>(std::string()) : std::nullopt;
  BOOL usedDefault = FALSE;
  std::optional<std::string> out = Narrow(text, resolved, WC_NO_BEST_FIT_CHARS, &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

std::wstring NarrowToWide(std::string_view text, UINT codePage) {
  if (text.empty() || !Fits(text.size())) return {};
  const int bytes = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(codePage, 0, text.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<size_t>(units), L'\0');
  if (MultiByteToWideChar(codePage, 0, text.data(), bytes, out.data(), units) != units) return {};
  return out;
}

}  // namespace kd
