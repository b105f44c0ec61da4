// SPDX-License-Identifier: GPL-3.0-or-later
// Publishing from other threads: main-thread delivery, ordering, and a subscriber never
// running concurrently with itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "RxTestSupport.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/ReplayStream.h"
#include "engine/rx/ValueStream.h"

namespace engine::rx {
namespace {

class RxThreading : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::clear(); }
  void TearDown() override { MainThreadQueue::clear(); }
};

TEST_F(RxThreading, ValuesFromAWorkerArriveOnTheMainThreadInPublishOrder) {
  constexpr int kCount = 2000;
  EventStream<int> stream;
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> got;
  bool allOnMain = true;
  auto s = stream.asObservable().observeOnMainThread().subscribe([&](const int& v) {
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    got.push_back(v);
  });
  std::thread worker([&] {
    for (int i = 0; i < kCount; ++i) stream.publish(i);
  });
  // Drain while the worker runs, as the frame loop would.
  bool complete = test::waitFor([&] {
    MainThreadQueue::drain();
    return got.size() >= static_cast<std::size_t>(kCount);
  });
  worker.join();
  ASSERT_TRUE(complete);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[i], i);
  EXPECT_TRUE(allOnMain);
}

// A late subscriber to a value stream being published from another thread must never see
// an older value after a newer one (the lobby joining while the connection thread moves
// through its states would otherwise be left showing a stale state).
TEST_F(RxThreading, LateSubscribersToAValueStreamNeverGoBackwards) {
  for (bool onMain : {false, true}) {
    SCOPED_TRACE(onMain ? "main-thread delivery" : "direct delivery");
    constexpr long kLast = 200000;
    ValueStream<long> state(0);
    std::atomic<long> published{0};
    // Joins the connection thread however the test leaves this scope. The connection sends a
    // bounded burst: a subscriber busy on the main thread hands on values that arrive for it
    // meanwhile, so an endless flood could keep the main thread delivering.
    struct Connection {
      std::thread thread;
      ~Connection() { thread.join(); }
    } connection;
    connection.thread = std::thread([&] {
      for (long i = 1; i <= kLast; ++i) {
        state.publish(i);
        published = i;
      }
    });
    int rounds = 0;
    while (published < kLast || rounds < 10) {
      ++rounds;
      // Shared, because a direct delivery may still be finishing on the connection thread
      // after dispose returns.
      auto seen = std::make_shared<test::Recorder<long>>();
      auto view = onMain ? state.asObservable().observeOnMainThread() : state.asObservable();
      auto s = view.subscribe([seen, sink = seen->sink()](const long& v) { sink(v); });
      // Two publishes begun after subscribe returned have reached this subscriber by the time
      // the second one returns.
      long after = published;
      while (published < std::min(after + 2, kLast)) std::this_thread::yield();
      MainThreadQueue::drain();
      s.dispose();
      auto values = seen->values();
      ASSERT_FALSE(values.empty());
      for (std::size_t i = 1; i < values.size(); ++i)
        ASSERT_LT(values[i - 1], values[i]) << "round " << rounds;
    }
    EXPECT_EQ(state.value(), kLast);
  }
}

TEST_F(RxThreading, ConcurrentPublishersReachEachSubscriberOneAtATimeInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 5000;
  EventStream<std::pair<int, int>> stream;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::vector<int> lastFrom(kThreads, -1);
  bool inOrder = true;
  int total = 0;
  // Plain (unsynchronised) state is fine here only because deliveries never overlap.
  auto s = stream.asObservable().subscribe([&](const std::pair<int, int>& v) {
    if (inside.fetch_add(1) != 0) overlapped = true;
    inOrder = inOrder && v.second == lastFrom[v.first] + 1;
    lastFrom[v.first] = v.second;
    ++total;
    inside.fetch_sub(1);
  });
  // Churn of other subscribers joining and leaving while values fly.
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    while (!stop) {
      auto t = stream.asObservable().filter([](const auto&) { return true; }).subscribe([](const auto&) {});
    }
  });
  std::vector<std::thread> publishers;
  for (int t = 0; t < kThreads; ++t) {
    publishers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) stream.publish({t, i});
    });
  }
  for (auto& p : publishers) p.join();
  stop = true;
  churn.join();
  EXPECT_FALSE(overlapped);
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(total, kThreads * kPerThread);
  s.dispose();
  EXPECT_EQ(stream.subscriberCount(), 0u);
}

TEST_F(RxThreading, ReplayedValuesComeBeforeValuesPublishedDuringSubscribe) {
  ReplayStream<int> stream(1);
  stream.publish(0);
  std::atomic<bool> go{false};
  std::thread publisher([&] {
    while (!go) std::this_thread::yield();
    for (int i = 1; i <= 2000; ++i) stream.publish(i);
  });
  std::vector<std::unique_ptr<test::Recorder<int>>> recorders;
  std::vector<Subscription> subs;
  go = true;
  for (int i = 0; i < 100; ++i) {
    recorders.push_back(std::make_unique<test::Recorder<int>>());
    subs.push_back(stream.asObservable().subscribe(recorders.back()->sink()));
  }
  publisher.join();
  for (const auto& r : recorders) {
    auto values = r->values();
    ASSERT_FALSE(values.empty());
    for (std::size_t i = 1; i < values.size(); ++i) ASSERT_EQ(values[i], values[i - 1] + 1);
    ASSERT_EQ(values.back(), 2000);
  }
}

}  // namespace
}  // namespace engine::rx
