#pragma once
// The requests the launcher sends to the auth server, built into a CMsge ready to send.
#include <cstdint>
#include <string_view>

#include "net/Msge.h"

namespace kd::net {

// The start request's record: type and size again, a zero-terminated text of at most 32 UTF-16
// units in 66 bytes (zero bytes after the terminator), and a 32-bit number at offset 74.
constexpr int32_t kStartRequestSize = 78;
constexpr size_t kStartRequestTextUnits = 32;

// Login request (key/value): chUserID, chUserPW, nProVer 1028, nAuthType 1, nUserNum 2735,
// added in this order. 1 when packed; 0 (nothing to send) when a pair does not fit the text
// area or the payload would exceed 4096 bytes.
int BuildLoginRequest(CMsge& message, std::u16string_view userId, std::u16string_view password);
// The bare request: no payload.
int BuildBareRequest(CMsge& message);
// Start request: 1, or 0 (nothing packed) when the text is longer than 32 units.
int BuildStartRequest(CMsge& message, std::u16string_view text, int32_t number);

}  // namespace kd::net
