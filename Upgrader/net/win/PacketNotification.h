#pragma once
// Reading a WM_AUTH_PACKET notification in the window that receives it.
#include <windows.h>

#include "net/Msge.h"

namespace kd::net {

// Takes the packet block in lParam (released here in every case) and reads it into `message`,
// never past the wParam bytes the block holds. Returns CMsge::FromPacket's result; a refused
// packet leaves GetType() at 0, so no reply handler acts on it.
int ReadPacketNotification(WPARAM wParam, LPARAM lParam, CMsge& message);

}  // namespace kd::net
