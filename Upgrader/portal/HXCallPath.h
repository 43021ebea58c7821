#pragma once
// One portal call without its lock: serialize the function object, scramble it with the
// default cipher, hand the envelope to the library, take over its reply and decode it into the
// same object. The caller holds the call lock and owns the reply buffer.
#include <cstdint>

#include "portal/AnsiCodec.h"
#include "portal/HXFunc.h"
#include "portal/HXLibrary.h"

namespace kd::portal {

struct ReplyBuffer {
  uint8_t* data = nullptr;  // borrowed: offered to the library for every reply
  uint32_t size = 0;
};

// The decoded result code; 0 when any step failed, the reply envelope was refused or held no
// function object. A request that cannot be fully built or scrambled is never sent. The
// buffer's envelope header is cleared before every call, so a reply the library did not write
// is never read. A reply outside `buffer` is released exactly once, after decoding.
uint32_t RunHXCall(CHXFunc& function, IHXLibrary& library, ReplyBuffer buffer, uint32_t codePage,
                   const AnsiCodec& codec);

}  // namespace kd::portal
