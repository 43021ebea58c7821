#include "net/win/AuthServer.h"

#include "net/AuthNotifications.h"
#include "net/AuthRequests.h"
#include "net/NotificationTexts.h"

namespace kd::net {

// The thread calls this object's handlers: stop it while this part still exists.
CAuthServer::~CAuthServer() { StopIfThreadRunning(); }

int CAuthServer::Open(const char* host, uint16_t port) {
  SetAddress(host, port);
  return Connect() == 0 ? 0 : 1;
}

int CAuthServer::SendLoginRequest(std::u16string_view userId, std::u16string_view password) {
  PostText(WM_AUTH_PROGRESS, "%s", text::kLoginStarts);
  CMsge message;
  // A request that could not be built whole is not sent; it fails as a failed send does.
  const int result = BuildLoginRequest(message, userId, password) ? Send(message) : 0;
  if (result != 0 && result != -1) {
    PostText(WM_AUTH_PROGRESS, "%s", text::kLoginEnds);
    return result;
  }
  PostText(WM_AUTH_SEND_ERROR, "%s", text::kSendError);
  return -1;
}

int CAuthServer::SendBareRequest() {
  CMsge message;
  const int result = BuildBareRequest(message) ? Send(message) : 0;
  if (result != 0 && result != -1) return result;
  PostText(WM_AUTH_SEND_ERROR, "%s", text::kSendError);
  return -1;
}

int CAuthServer::SendStartRequest(std::u16string_view text, int32_t number) {
  CMsge message;
  if (!BuildStartRequest(message, text, number)) return 0;
  return Send(message);
}

}  // namespace kd::net
