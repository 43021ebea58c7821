#pragma once
// A Winsock event object.
#include <winsock2.h>

#include "framework/ScopedGeneric.h"

namespace kd::net {

using ScopedWsaEvent = ScopedGeneric<NullHandleTraits<WSAEVENT, &WSACloseEvent>>;

}  // namespace kd::net
