#pragma once
// Base of the portal library's process-wide objects: created on first use, never destroyed.
// Creation is guarded by a lock word alone; a thread that finds it taken yields and looks
// again. The instance lives in static storage and its constructor may not throw, so creation
// cannot fail and no waiting thread can be left spinning.
#include <atomic>
#include <cstdint>
#include <new>
#include <thread>

template <typename T>
class CHXSingleton {
public:
  virtual ~CHXSingleton() = default;

  static T& GetInstance() {
    if (T* instance = s_pInstance.load(std::memory_order_acquire)) return *instance;
    for (;;) {
      uint32_t expected = 0;
      if (s_nLock.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
        static_assert(noexcept(T()), "a portal singleton's creation must not fail");
        alignas(T) static unsigned char storage[sizeof(T)];
        T* created = new (storage) T();
        s_pInstance.store(created, std::memory_order_release);
        return *created;  // the lock word stays taken: there is nothing left to create
      }
      std::this_thread::yield();
      if (T* instance = s_pInstance.load(std::memory_order_acquire)) return *instance;
    }
  }

protected:
  CHXSingleton() = default;

private:
  inline static std::atomic<T*> s_pInstance{nullptr};
  inline static std::atomic<uint32_t> s_nLock{0};
};
