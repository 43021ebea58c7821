/*
 * Adopts a WM_AUTH_PACKET block and reads it into a CMsge; a null block reads as an empty packet.
 */
#include "net/win/PacketNotification.h"

#include "net/win/NotifyBlock.h"

namespace kd::net {

int ReadPacketNotification(WPARAM wParam, LPARAM lParam, CMsge& message) {
  const ScopedNotifyBlock block = AdoptNotifyBlock(lParam);
  if (!block) return message.FromPacket(nullptr, 0);
  return message.FromPacket(static_cast<const uint8_t*>(block.Get()), static_cast<size_t>(wParam));
}

}  // namespace kd::net
