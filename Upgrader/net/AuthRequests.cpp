/*
 * Fills a CMsge with one of three requests: the login request as key/value pairs, the bare request
 * with an empty payload, and the start request as a fixed 78-byte raw record.
 */
#include "net/AuthRequests.h"

#include <cstring>

namespace kd::net {

int BuildLoginRequest(CMsge& message, std::u16string_view userId, std::u16string_view password) {
  message.SetType(kLoginRequest);
  // A request without one of its pairs is not a login request: pack nothing rather than
  // leave a credential out.
  const bool added = message.AddText(u"chUserID", userId) && message.AddText(u"chUserPW", password) &&
                     message.AddInt(u"nProVer", 1028) && message.AddInt(u"nAuthType", 1) &&
                     message.AddInt(u"nUserNum", 2735);
  // Reset drops the pairs already added, so a later Pack cannot send a partial login.
  if (!added) {
    message.Reset();
    return 0;
  }
  return message.Pack();
}

int BuildBareRequest(CMsge& message) {
  message.SetType(kBareRequest);
  return message.Pack();
}

int BuildStartRequest(CMsge& message, std::u16string_view text, int32_t number) {
  message.SetType(kStartRequest);
  if (text.size() > kStartRequestTextUnits) return 0;
  uint8_t record[kStartRequestSize] = {};
  StoreLe32s(record, kStartRequest);
  StoreLe32s(record + 4, kStartRequestSize);
  for (size_t i = 0; i < text.size(); ++i) {
    // Each unit is stored low byte first into a zeroed record. A 32-unit text fills bytes 8 to 71
    // and leaves 72 and 73 as its zero terminator, before the number at 74.
    record[8 + 2 * i] = static_cast<uint8_t>(text[i]);
    record[8 + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  StoreLe32s(record + 74, number);
  return message.SetRaw(record, kStartRequestSize);
}

}  // namespace kd::net
