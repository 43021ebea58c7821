#pragma once
// Reading an auth server connection's notification in the window that receives it. A window
// that owns a connection passes the messages it gets through TakeAuthNotification, which
// takes over the heap block of every auth notification and releases it, whether or not the
// window acts on the notification:
//
//   if (const auto n = kd::net::TakeAuthNotification(msg, wParam, lParam); n && n->IsStartReply())
//     OnStartReply(*n->packet);  // ReadStartReply(*n->packet) reads its fields
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "net/Msge.h"
#include "net/StartReply.h"

namespace kd::net {

struct AuthNotification {
  UINT message = 0;
  // WM_AUTH_PACKET: the packet as CMsge::FromPacket read it (GetType() 0 when it was refused,
  // so no reply handler acts on it). Null for the other notifications.
  std::unique_ptr<CMsge> packet;
  // The other notifications: their text.
  std::string text;

  bool IsStartReply() const { return packet && packet->GetType() == kStartReply; }
};

// nullopt when `message` is no auth notification; lParam is then left alone. Otherwise the
// notification, its block already released. A packet is never read past the wParam bytes its
// block holds.
std::optional<AuthNotification> TakeAuthNotification(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kd::net
