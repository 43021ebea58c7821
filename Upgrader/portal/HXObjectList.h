#pragma once
// Lists of objects inside a body: a 32-bit element count, then each element as a complete
// object. Reading deserializes one scratch element per count and appends a copy of it, as the
// format's writers expect. The count is outside input: it is bounded by how many elements of
// the smallest size the rest of the enclosing body can hold, and the first element that does
// not decode ends the list.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "portal/HXSerializable.h"

// The fewest bytes a writer of T produces for one element, measured once by serializing a
// default T (empty texts and lists, zero values); never less than a header and body length.
template <typename T>
uint32_t SmallestEncodedSize() {
  static const uint32_t size = [] {
    T element;
    CHXSimpleStream stream(1024);
    element.Serialize(stream);
    return std::max<uint32_t>(stream.LostWrite() ? 0 : stream.Length(), 8);
  }();
  return size;
}

template <typename T>
void WriteObjectList(CHXSerializableEncoder& encoder, CHXSimpleStream& stream, std::vector<T>& list) {
  encoder.Write32(static_cast<uint32_t>(list.size()));
  for (T& element : list) element.Serialize(stream);
}

template <typename T>
void ReadObjectList(CHXSerializableDecoder& decoder, CHXSimpleStream& stream, std::vector<T>& list) {
  const uint32_t count = decoder.Read32();
  list.clear();
  const uint64_t bounded = std::min<uint64_t>(count, decoder.Remaining() / SmallestEncodedSize<T>());
  T scratch;
  for (uint64_t i = 0; i < bounded; ++i) {
    if (!scratch.Deserialize(stream)) break;
    list.push_back(scratch);
  }
}
