// The process-wide objects: the first calls from several threads at once make one instance.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "portal/HXSingleton.h"

namespace kdtest {
namespace {

std::atomic<int> g_constructed{0};

class Counted : public CHXSingleton<Counted> {
  friend class CHXSingleton<Counted>;
  Counted() noexcept {
    ++g_constructed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the others arrive meanwhile
  }
};

TEST(Singleton, FirstCallsFromManyThreadsYieldOneInstance) {
  std::atomic<bool> go{false};
  std::vector<Counted*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = &Counted::GetInstance();
    });
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(g_constructed.load(), 1);
  for (Counted* p : seen) EXPECT_EQ(p, &Counted::GetInstance());
}

}  // namespace
}  // namespace kdtest
