/*
 * Picks the account locale from the selected code by exact comparison, then builds the
 * set-language and sign-up addresses from that locale.
 */
#include "ui/LanguageAddresses.h"

namespace kd {

std::string_view AccountLocale(std::optional<std::string_view> selectedCode) {
  // Comparing an empty optional with a literal gives false.
  if (selectedCode == "TUR") return "tr-TR";
  if (selectedCode == "DEU") return "de-DE";
  return "en-US";
}

std::string GetSetLanguageAddress(const WebEndpoints& endpoints, std::optional<std::string_view> selectedCode) {
  return SetLanguageAddress(endpoints, AccountLocale(selectedCode));
}

std::string GetSignUpAddress(const WebEndpoints& endpoints, std::optional<std::string_view> selectedCode) {
  return SignUpAddress(endpoints, AccountLocale(selectedCode));
}

}  // namespace kd
