#pragma once
// The language choice as the language files give it: which code the user has, which codes the
// selector offers and which of them it selects. The values are those read from
// Language\UserLanguage.cfg and Language\Language.cfg (a missing key reads as empty); only
// their first three characters count, as the files are read into 4-byte buffers.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

// The part of a value that the launcher sees: at most its first three characters.
std::string_view SeenCodeValue(std::string_view value);

// The key of the index-th offered code in section LanguageList: "LanguageCode0", ...
std::string LanguageCodeKey(int index);

// The user's code: the saved value (cut to three characters), or the system code when nothing
// is saved. A saved value of one or two characters is used as it is.
std::string UserLanguageCode(std::string_view saved, std::string_view systemCode);

struct LanguageList {
  std::vector<std::string> codes;       // offered codes, in the order of their keys
  std::optional<std::size_t> selected;  // index into codes; none when nothing is offered
  std::string faceText;                 // the user's code, shown even when it is not offered
};

// readCodeAt(i) gives the value of "LanguageCode<i>" (empty when the key is missing). The list
// ends at the first value that is not three characters long once cut; a longer value is
// offered cut to three. The selection is the last offered code equal to userCode (byte for
// byte), else the first.
LanguageList BuildLanguageList(const std::function<std::string(int)>& readCodeAt, std::string_view userCode);

}  // namespace kd
