#include "framework/TextConvert.h"

#include <climits>

namespace kd {

std::string WideToNarrow(const wchar_t* text, UINT codePage) {
  if (!text) return {};
  return WideToNarrow(std::wstring(text), codePage);
}

std::string WideToNarrow(const std::wstring& text, UINT codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(codePage, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), units, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::wstring NarrowToWide(const std::string& text, UINT codePage) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int bytes = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(codePage, 0, text.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), bytes, out.data(), units);
  return out;
}

}  // namespace kd
