// SPDX-License-Identifier: GPL-3.0-or-later
// filter, map, first and delivery on the main thread, alone and chained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RxTestSupport.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/ReplayStream.h"
#include "engine/rx/ValueStream.h"

namespace engine::rx {
namespace {

using test::Recorder;
using Values = std::vector<int>;

// Builds operator chains on the views of event, value and replay streams, publishes small numbers
// and compares what a Recorder collected with the expected list. A chain starts to receive values
// once subscribe joins it to its stream. Chains with observeOnMainThread hold values back in
// MainThreadQueue until drain() runs, so those tests look at the recorder around the drain. That
// queue is static state shared between tests, which is why the fixture clears it before and after
// each one.
class RxOperators : public ::testing::Test {
 protected:
  void SetUp() override { MainThreadQueue::clear(); }
  void TearDown() override { MainThreadQueue::clear(); }
};

TEST_F(RxOperators, FilterAndMapCompose) {
  EventStream<int> stream;
  Recorder<std::string> r;
  // Of 1 to 5 only 2 and 4 pass the filter, so map turns just those two into text.
  auto s = stream.asObservable()
               .filter([](const int& v) { return v % 2 == 0; })
               .map([](const int& v) { return "#" + std::to_string(v); })
               .subscribe(r.sink());
  for (int v = 1; v <= 5; ++v) stream.publish(v);
  EXPECT_EQ(r.values(), (std::vector<std::string>{"#2", "#4"}));
}

TEST_F(RxOperators, FilterAppliesToTheValueHandedAtSubscribe) {
  ValueStream<int> enemies(3);
  Recorder<int> cleared;
  // Subscribing hands over the current 3, which the filter rejects, hence the empty recorder. Of
  // 0, 2, 0 both zeros pass: equal values are not merged.
  auto s = enemies.asObservable().filter([](const int& n) { return n == 0; }).subscribe(cleared.sink());
  EXPECT_TRUE(cleared.values().empty());
  enemies.publish(0);
  enemies.publish(2);
  enemies.publish(0);
  EXPECT_EQ(cleared.values(), (Values{0, 0}));
}

TEST_F(RxOperators, FirstDeliversOneValueThenIsDisposed) {
  EventStream<int> stream;
  Recorder<int> r;
  // Since filter comes before first(), the rejected 1 does not use up the single delivery. The 2
  // does, and ends the subscription.
  auto s = stream.asObservable().filter([](const int& v) { return v > 1; }).first().subscribe(r.sink());
  stream.publish(1);
  EXPECT_FALSE(s.isDisposed());
  stream.publish(2);
  stream.publish(3);
  EXPECT_EQ(r.values(), (Values{2}));
  EXPECT_TRUE(s.isDisposed());
  EXPECT_EQ(stream.subscriberCount(), 0u) << "a finished first() lets go of its stream";
}

TEST_F(RxOperators, FirstOnValueStreamTakesTheCurrentValue) {
  ValueStream<int> state(5);
  Recorder<int> r;
  // The 5 is delivered while subscribe is still running, so first() finishes before the caller has
  // the handle. The returned handle must already count as disposed.
  auto s = state.asObservable().first().subscribe(r.sink());
  state.publish(6);
  EXPECT_EQ(r.values(), (Values{5}));
  EXPECT_TRUE(s.isDisposed());
  EXPECT_EQ(state.subscriberCount(), 0u);
}

TEST_F(RxOperators, FirstOnReplayWithSeveralKeptValuesTakesTheOldest) {
  ReplayStream<int> stream(3);
  for (int v : {1, 2, 3}) stream.publish(v);
  Recorder<int> r;
  auto s = stream.asObservable().first().subscribe(r.sink());
  EXPECT_EQ(r.values(), (Values{1}));
}

TEST_F(RxOperators, MainThreadDeliveryWaitsForDrainAndKeepsOrder) {
  EventStream<int> stream;
  Recorder<int> r;
  auto s = stream.asObservable().observeOnMainThread().subscribe(r.sink());
  // Published unsorted, so that the result shows publish order and not sorted order.
  for (int v : {3, 1, 2}) stream.publish(v);
  EXPECT_TRUE(r.values().empty());
  MainThreadQueue::drain();
  EXPECT_EQ(r.values(), (Values{3, 1, 2}));
}

TEST_F(RxOperators, DisposedBeforeDrainIsNotDelivered) {
  ValueStream<int> stream(1);
  Recorder<int> r;
  // The current 1 is handed over at subscribe but must wait for the drain, as must the 2. Neither
  // may arrive once the handle is disposed.
  auto s = stream.asObservable().observeOnMainThread().subscribe(r.sink());
  stream.publish(2);
  s.dispose();
  MainThreadQueue::drain();
  EXPECT_TRUE(r.values().empty());
}

TEST_F(RxOperators, DroppingTheHandleBeforeDrainIsNotDelivered) {
  EventStream<int> stream;
  Recorder<int> r;
  {
    auto s = stream.asObservable().observeOnMainThread().subscribe(r.sink());
    stream.publish(1);
  }
  MainThreadQueue::drain();
  EXPECT_TRUE(r.values().empty());
}

// first() and main-thread delivery in either order still deliver exactly one value, on
// drain, and leave the subscription disposed.
TEST_F(RxOperators, FirstAndMainThreadInEitherOrder) {
  for (bool firstThenMain : {true, false}) {
    SCOPED_TRACE(firstThenMain ? "first().observeOnMainThread()" : "observeOnMainThread().first()");
    EventStream<int> stream;
    Recorder<int> r;
    // With main-thread delivery placed first, first() sees nothing until the drain. The 2 is
    // published before it has finished and must still be withheld.
    auto view = firstThenMain ? stream.asObservable().first().observeOnMainThread()
                              : stream.asObservable().observeOnMainThread().first();
    auto s = view.subscribe(r.sink());
    stream.publish(1);
    stream.publish(2);
    EXPECT_TRUE(r.values().empty());
    MainThreadQueue::drain();
    stream.publish(3);
    MainThreadQueue::drain();
    EXPECT_EQ(r.values(), (Values{1}));
    EXPECT_TRUE(s.isDisposed());
    EXPECT_EQ(stream.subscriberCount(), 0u);
  }
}

TEST_F(RxOperators, ViewsAreIndependentCopies) {
  EventStream<int> stream;
  Observable<int> all = stream.asObservable();
  // filter returns a new view and leaves the one it was called on unfiltered, so 5 still reaches
  // ra.
  Observable<int> big = all.filter([](const int& v) { return v > 10; });
  Recorder<int> ra, rb;
  auto a = all.subscribe(ra.sink());
  auto b = big.subscribe(rb.sink());
  stream.publish(5);
  stream.publish(50);
  EXPECT_EQ(ra.values(), (Values{5, 50}));
  EXPECT_EQ(rb.values(), (Values{50}));
}

}  // namespace
}  // namespace engine::rx
