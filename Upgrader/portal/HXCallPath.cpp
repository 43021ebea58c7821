#include "portal/HXCallPath.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "portal/HXSimpleStream.h"
#include "portal/StreamCryptorRegistry.h"

namespace kd::portal {
namespace {

// Bytes from `reply` to the end of the buffer, or 0 when the reply lies elsewhere. Pointers into
// different blocks are compared through std::less, which gives a total order.
size_t RoomInBuffer(const uint8_t* reply, ReplyBuffer buffer) {
  const std::less<const uint8_t*> before;
  const uint8_t* end = buffer.data + buffer.size;
  if (!buffer.data || before(reply, buffer.data) || !before(reply, end)) return 0;
  return static_cast<size_t>(end - reply);
}

}  // namespace

uint32_t RunHXCall(CHXFunc& function, IHXLibrary& library, ReplyBuffer buffer, uint32_t codePage,
                   const AnsiCodec& codec) {
  // A function object used again must not carry the last call's result past a failed reply.
  function.SetResult(0);
  CHXSimpleStream stream(1024);
  stream.SetCodePage(codePage);
  stream.SetCodec(codec);
  uint8_t* reply = buffer.data;
  uint32_t capacity = buffer.size;

  function.SetDirection(CHXFunc::kEncoding);
  function.Serialize(stream);
  function.SetDirection(CHXFunc::kDecoding);
  if (!stream.ApplyCipher(CStreamCryptorRegistry::Get().GetDefaultId())) return 0;
  const uint8_t* envelope = stream.FinishEnvelope();
  if (!envelope) return 0;
  // The buffer still holds the last call's reply. A library that reports success without
  // writing must not have that reply read as its own: with no magic it is refused.
  if (buffer.data) std::memset(buffer.data, 0, std::min<size_t>(buffer.size, CHXSimpleStream::kPayloadOffset));
  if (library.CallHXFunction(function.FunctionCode(), envelope, stream.CipherId(), &reply, &capacity) != 1)
    return 0;

  const size_t room = RoomInBuffer(reply, buffer);
  const bool decoded = stream.AttachReply(reply, room ? room : CHXSimpleStream::kUnbounded) != 0 &&
                       function.Deserialize(stream) != 0;
  // Only a block of the library's own goes back to it; our buffer (or nothing) never does.
  if (reply && !room) library.MemoryFree(reply);
  return decoded ? function.Result() : 0;
}

}  // namespace kd::portal
