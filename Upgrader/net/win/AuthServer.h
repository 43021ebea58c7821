#pragma once
// CAuthServer: the launcher's client of the auth server, an asynchronous connection with the
// request operations. Constructing one opens nothing: it stays idle until its owner sets the
// notify window, opens it and starts its thread. Replies arrive at the notify window as
// WM_AUTH_PACKET (read them with TakeAuthNotification, net/win/NotificationReader.h).
#include <cstdint>
#include <string_view>

#include "net/win/AsyncConnection.h"

namespace kd::net {

class CAuthServer : public CAsyncConnection {
public:
  CAuthServer() = default;
  ~CAuthServer() override;

  // 0 when connected, 1 otherwise.
  int Open(const char* host, uint16_t port);
  // The last send result, or -1 (after WM_AUTH_SEND_ERROR) when the request was not sent:
  // a send failed, or the request could not be built whole (a user ID or password too long),
  // in which case nothing at all is sent.
  int SendLoginRequest(std::u16string_view userId, std::u16string_view password);
  int SendBareRequest();
  // Send's result; 0 (nothing sent) for a text over 32 UTF-16 units.
  int SendStartRequest(std::u16string_view text, int32_t number);
};

}  // namespace kd::net
