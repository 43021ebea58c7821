#pragma once
// Owns one reference of a COM interface pointer.
#include <unknwn.h>

#include <utility>

namespace kd {

template <typename T>
class ScopedComPtr {
public:
  ScopedComPtr() = default;
  explicit ScopedComPtr(T* p) : p_(p) {}
  ~ScopedComPtr() { Reset(); }
  ScopedComPtr(const ScopedComPtr&) = delete;
  ScopedComPtr& operator=(const ScopedComPtr&) = delete;
  ScopedComPtr(ScopedComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ScopedComPtr& operator=(ScopedComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  void Reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  // For functions that hand out a new reference through T**; releases any held one first.
  T** Receive() {
    Reset();
    return &p_;
  }
  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_ = nullptr;
};

}  // namespace kd
