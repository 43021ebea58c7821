#pragma once
// The two exports of the closed portal library that carry function objects, as the call path
// sees them. The Windows build binds them to hxcogame.dll; tests bind them to fakes.
#include <cstdint>

class IHXLibrary {
public:
  virtual ~IHXLibrary() = default;
  // Exactly 1 means success: *reply then points to a reply envelope, in the caller's buffer or
  // in a block of the library's own.
  virtual int32_t CallHXFunction(uint32_t functionCode, const uint8_t* envelope, uint32_t cipherId,
                                 uint8_t** reply, uint32_t* capacity) = 0;
  // Releases a reply block that the library allocated.
  virtual void MemoryFree(uint8_t* block) = 0;
};
