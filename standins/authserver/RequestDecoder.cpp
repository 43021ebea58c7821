/*
 * Checks each launcher request against the exact shape its type allows and turns it into one log
 * line, or a refusal whose text gives the reason. DecodeRequest chooses by type. A login payload
 * is split on U+0001 into UTF-16LE key and value fields. A start payload is read as a fixed
 * 78-byte record. A bare request must carry nothing. The helpers share no state.
 */
#include "RequestDecoder.h"

#include <vector>

namespace kd::authserver {
namespace {

Decoded Refuse(int32_t type, std::string reason) { return {false, std::move(reason), type}; }

bool IsDecimal(const std::u16string& text) {
  // A leading minus is allowed only if digits follow: "-12" passes, while "-" and the empty string
  // fail.
  size_t i = (!text.empty() && text[0] == u'-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return true;
}

Decoded DecodeLogin(const Bytes& payload) {
  if (payload.size() % 2 != 0) return Refuse(kLoginRequest, "login: odd payload length");
  std::vector<std::u16string> fields(1);
  for (size_t i = 0; i < payload.size(); i += 2) {
    // Low byte first; payload[i + 1] is always in range because the length was checked to be even.
    const auto unit = static_cast<char16_t>(payload[i] | (payload[i + 1] << 8));
    if (unit == 0x0001) {
      fields.emplace_back();
    } else {
      fields.back().push_back(unit);
    }
  }
  // Every field ends with a separator, so the last "field" is what follows the last one.
  if (!fields.back().empty()) return Refuse(kLoginRequest, "login: text after the last separator");
  // Drops the empty field that follows the last separator: "a\1b\1" splits into "a", "b", "",
  // which leaves two fields.
  fields.pop_back();
  static const char16_t* const kKeys[] = {u"nUserNum", u"nAuthType", u"nProVer", u"chUserPW", u"chUserID"};
  // Ten fields make five key/value pairs, which are checked in order against kKeys.
  if (fields.size() != 10) return Refuse(kLoginRequest, "login: " + std::to_string(fields.size()) + " fields, not 10");
  std::string line = "login";
  for (size_t pair = 0; pair < 5; ++pair) {
    const std::u16string& key = fields[2 * pair];
    const std::u16string& value = fields[2 * pair + 1];
    if (key != kKeys[pair]) return Refuse(kLoginRequest, "login: key " + EscapedUtf8(key) + " out of place");
    // Only the first three values must be decimal; the password and the ID may hold any text.
    if (pair < 3 && !IsDecimal(value)) return Refuse(kLoginRequest, "login: " + EscapedUtf8(key) + " is not a number");
    line += " " + EscapedUtf8(key) + "=" + EscapedUtf8(value);
  }
  return {true, line, kLoginRequest};
}

Decoded DecodeStart(const Bytes& payload) {
  if (payload.size() != 78) return Refuse(kStartRequest, "start: payload of " + std::to_string(payload.size()) + " bytes");
  if (GetLe32(payload.data()) != kStartRequest || GetLe32(payload.data() + 4) != 78)
    return Refuse(kStartRequest, "start: record type or size");
  std::u16string text;
  bool terminated = false;
  // The text spans bytes 8 to 73 (33 units), so a terminator must come by unit 33; the number that
  // follows sits at bytes 74 to 77.
  for (size_t i = 8; i < 74; i += 2) {
    const auto unit = static_cast<char16_t>(payload[i] | (payload[i + 1] << 8));
    if (unit == 0) {
      terminated = true;
      break;
    }
    text.push_back(unit);
  }
  if (!terminated) return Refuse(kStartRequest, "start: text without terminator");
  return {true, "start text=" + EscapedUtf8(text) + " number=" + std::to_string(GetLe32(payload.data() + 74)),
          kStartRequest};
}

}  // namespace

Decoded DecodeRequest(int32_t type, const Bytes& payload) {
  switch (type) {
    case kLoginRequest: return DecodeLogin(payload);
    case kBareRequest:
      if (!payload.empty()) return Refuse(type, "bare: payload of " + std::to_string(payload.size()) + " bytes");
      return {true, "bare", type};
    case kStartRequest: return DecodeStart(payload);
    default: return Refuse(type, "unknown type " + std::to_string(type));
  }
}

}  // namespace kd::authserver
