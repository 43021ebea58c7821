#pragma once
// Lists of objects inside a body: a 32-bit element count, then each element as a complete
// object. Reading deserializes one scratch element per count and appends a copy of it, as the
// format's writers expect; the count is outside input, so it is bounded by the smallest
// object (8 bytes) that the rest of the payload could still hold.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "portal/HXSerializable.h"

template <typename T>
void WriteObjectList(CHXSerializableEncoder& encoder, CHXSimpleStream& stream, std::vector<T>& list) {
  encoder.Write32(static_cast<uint32_t>(list.size()));
  for (T& element : list) element.Serialize(stream);
}

template <typename T>
void ReadObjectList(CHXSerializableDecoder& decoder, CHXSimpleStream& stream, std::vector<T>& list) {
  const uint32_t count = decoder.Read32();
  list.clear();
  const uint32_t left = stream.PayloadEnd() > stream.Position() ? stream.PayloadEnd() - stream.Position() : 0;
  const uint32_t bounded = std::min(count, left / 8);
  T scratch;
  for (uint32_t i = 0; i < bounded; ++i) {
    scratch.Deserialize(stream);
    list.push_back(scratch);
  }
}
