#pragma once
// One owner template for every kind of handle: a Traits type says what "no handle" is and how
// to release one. Owners are move-only; Take() hands the handle over without releasing it.
#include <utility>

namespace kd {

template <typename Traits>
class ScopedGeneric {
 public:
  using Handle = typename Traits::Handle;

  ScopedGeneric() = default;
  explicit ScopedGeneric(Handle h) : h_(h) {}
  ~ScopedGeneric() { Reset(); }

  ScopedGeneric(const ScopedGeneric&) = delete;
  ScopedGeneric& operator=(const ScopedGeneric&) = delete;
  ScopedGeneric(ScopedGeneric&& other) noexcept : h_(other.Take()) {}
  ScopedGeneric& operator=(ScopedGeneric&& other) noexcept {
    if (this != &other) Reset(other.Take());
    return *this;
  }

  void Reset(Handle h = Traits::Null()) {
    if (IsValid()) Traits::Free(h_);
    h_ = h;
  }
  [[nodiscard]] Handle Take() { return std::exchange(h_, Traits::Null()); }
  Handle Get() const { return h_; }
  bool IsValid() const { return Traits::IsValid(h_); }
  explicit operator bool() const { return IsValid(); }

 private:
  Handle h_ = Traits::Null();
};

// Traits for the common case: "no handle" is null and one function releases a handle.
template <typename H, auto FreeFn>
struct NullHandleTraits {
  using Handle = H;
  static Handle Null() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Free(Handle h) { FreeFn(h); }
};

}  // namespace kd
