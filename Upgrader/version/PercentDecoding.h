#pragma once
#include <string>
#include <string_view>

namespace kd::version {

// Replaces each "%" followed by two hexadecimal digits with the byte they spell; everything
// else is copied, "+" included (it is not a space here). A "%" without two hexadecimal digits
// after it is kept as it is. The result ends at its first zero byte, as a C string would.
std::string DecodePercent(std::string_view text);

}  // namespace kd::version
