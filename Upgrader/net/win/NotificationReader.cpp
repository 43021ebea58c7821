/*
 * Turns a posted auth notification into an AuthNotification, adopting its lParam block so the
 * block is freed on return, after the packet or text has been copied out.
 */
#include "net/win/NotificationReader.h"

#include <cstdint>

#include "net/AuthNotifications.h"
#include "net/win/NotifyBlock.h"

namespace kd::net {

std::optional<AuthNotification> TakeAuthNotification(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_AUTH_PACKET && !IsAuthTextNotification(message)) return std::nullopt;
  const ScopedNotifyBlock block = AdoptNotifyBlock(lParam);
  AuthNotification notification;
  notification.message = message;
  if (message == WM_AUTH_PACKET) {
    notification.packet = std::make_unique<CMsge>();
    // A null block is read with length 0, so a null pointer is never paired with wParam bytes.
    notification.packet->FromPacket(static_cast<const uint8_t*>(block.Get()), block ? static_cast<size_t>(wParam) : 0);
  } else if (block) {
    notification.text = static_cast<const char*>(block.Get());
  }
  return notification;
}

}  // namespace kd::net
