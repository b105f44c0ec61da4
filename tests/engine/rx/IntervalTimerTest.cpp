// SPDX-License-Identifier: GPL-3.0-or-later
// The interval timer: its own thread, counting ticks, stopping when disposed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "RxTestSupport.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/rx/IntervalTimer.h"
#include "engine/rx/Subscription.h"

namespace engine::rx {
namespace {

using namespace std::chrono_literals;

// The main-thread queue is shared by all tests, so it is emptied before and after each one; a
// callback left over from one test would otherwise run in another's drain.
class RxIntervalTimer : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::clear(); }
  void TearDown() override { MainThreadQueue::clear(); }
};

TEST_F(RxIntervalTimer, TicksCountUpOnItsOwnThreadAndStopWhenDisposed) {
  // Guards both vectors: the timer thread appends to them while the test thread reads.
  std::mutex m;
  std::vector<long> ticks;
  std::vector<std::thread::id> threads;
  auto s = IntervalTimer::interval(2ms).subscribe([&](const long& n) {
    std::lock_guard lock(m);
    ticks.push_back(n);
    threads.push_back(std::this_thread::get_id());
  });
  ASSERT_TRUE(test::waitFor([&] {
    std::lock_guard lock(m);
    return ticks.size() >= 5;
  }));
  s.dispose();  // joins the timer thread: no tick can be running after this returns
  // Declared outside the block so that the lock is released before the sleep below. A stray tick
  // could then still be recorded and make the sizes differ.
  std::size_t atDispose;
  {
    std::lock_guard lock(m);
    atDispose = ticks.size();
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], static_cast<long>(i));
    for (auto id : threads) {
      EXPECT_NE(id, std::this_thread::get_id());
      EXPECT_EQ(id, threads.front()) << "one subscription ticks on one thread";
    }
  }
  std::this_thread::sleep_for(20ms);
  std::lock_guard lock(m);
  EXPECT_EQ(ticks.size(), atDispose);
}

TEST_F(RxIntervalTimer, DisposeWakesALongWaitPromptly) {
  // An hour-long period: if dispose waited for the next tick this test would hang.
  std::atomic<int> ticks{0};
  auto s = IntervalTimer::interval(std::chrono::hours(1)).subscribe([&](const long&) { ++ticks; });
  // Gives the timer thread time to enter its long wait, so that dispose has a wait to break.
  std::this_thread::sleep_for(5ms);
  s.dispose();
  EXPECT_EQ(ticks.load(), 0);
}

TEST_F(RxIntervalTimer, EachSubscriptionHasItsOwnCount) {
  auto timer = IntervalTimer::interval(1ms);
  // -1 stands for no tick yet, since the count starts at 0.
  std::atomic<long> firstMax{-1}, secondMax{-1};
  auto a = timer.subscribe([&](const long& n) { firstMax = n; });
  ASSERT_TRUE(test::waitFor([&] { return firstMax >= 3; }));
  auto b = timer.subscribe([&](const long& n) { secondMax = n; });
  ASSERT_TRUE(test::waitFor([&] { return secondMax >= 0; }));
  // The later subscription stops first. It started from 0 when the other had already reached 3, so
  // its count has to stay behind.
  b.dispose();
  a.dispose();
  EXPECT_LT(secondMax.load(), firstMax.load());
}

TEST_F(RxIntervalTimer, DisposingFromInsideItsOwnTickIsSafe) {
  // Shared, not on the test's stack: the timer thread finishes its tick after the test
  // has seen the dispose.
  struct Shared {
    std::mutex mutex;
    Subscription subscription;
    std::atomic<int> ticks{0};
    std::atomic<bool> disposedInside{false};
  };
  auto shared = std::make_shared<Shared>();
  {
    // Held until the subscription is stored. A tick may come before the assignment is done; it
    // then waits at its own lock and does not dispose an empty subscription.
    std::lock_guard lock(shared->mutex);
    shared->subscription = IntervalTimer::interval(1ms).subscribe([shared](const long&) {
      ++shared->ticks;
      std::lock_guard inner(shared->mutex);
      // This runs on the timer's own thread, so dispose cannot wait for that thread to end: it
      // would be waiting for itself.
      shared->subscription.dispose();
      shared->disposedInside = true;
    });
  }
  ASSERT_TRUE(test::waitFor([&] { return shared->disposedInside.load(); }));
  std::this_thread::sleep_for(20ms);
  // Exactly one tick, although the sleep leaves room for about twenty more periods.
  EXPECT_EQ(shared->ticks.load(), 1);
}

TEST_F(RxIntervalTimer, FirstTickOnTheMainThread) {
  std::vector<long> got;
  // The value is taken on the timer thread but delivered through the main-thread queue. It arrives
  // only when drain runs below, on the test's thread, so the vector needs no lock.
  auto s = IntervalTimer::interval(1ms).first().observeOnMainThread().subscribe(
      [&](const long& n) { got.push_back(n); });
  ASSERT_TRUE(test::waitFor([&] {
    MainThreadQueue::drain();
    return !got.empty();
  }));
  EXPECT_EQ(got, (std::vector<long>{0}));
  // Nobody called dispose: taking the first value ends the subscription by itself.
  EXPECT_TRUE(s.isDisposed());
}

}  // namespace
}  // namespace engine::rx
