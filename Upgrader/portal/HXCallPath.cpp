#include "portal/HXCallPath.h"

#include <cstddef>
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
  CHXSimpleStream stream(1024);
  stream.SetCodePage(codePage);
  stream.SetCodec(codec);
  uint8_t* reply = buffer.data;
  uint32_t capacity = buffer.size;

  function.SetDirection(CHXFunc::kEncoding);
  function.Serialize(stream);
  if (!stream.ApplyCipher(CStreamCryptorRegistry::Get().GetDefaultId())) return 0;
  const uint8_t* envelope = stream.FinishEnvelope();
  if (!envelope) return 0;
  if (library.CallHXFunction(function.FunctionCode(), envelope, stream.CipherId(), &reply, &capacity) != 1)
    return 0;

  const size_t room = RoomInBuffer(reply, buffer);
  stream.AttachReply(reply, room ? room : CHXSimpleStream::kUnbounded);
  function.SetDirection(CHXFunc::kDecoding);
  function.Deserialize(stream);
  // Only a block of the library's own goes back to it; our buffer (or nothing) never does.
  if (reply && !room) library.MemoryFree(reply);
  return function.Result();
}

}  // namespace kd::portal
