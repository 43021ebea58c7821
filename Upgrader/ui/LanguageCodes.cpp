/*
 * Maps the primary language of a system language id to a launcher language code.
 */
#include "ui/LanguageCodes.h"

namespace kd {

std::string_view SystemLanguageCode(unsigned languageId) {
  switch (languageId & 0x3FF) {
    case 0x07: return "DEU";
    case 0x10: return "ITA";
    case 0x15: return "POL";
    case 0x1F: return "TUR";
    default: return "ENG";
  }
}

}  // namespace kd
