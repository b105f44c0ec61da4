// SPDX-License-Identifier: GPL-3.0-or-later
// What each kind of stream hands to subscribers that join before and after publishing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RxTestSupport.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/ReplayStream.h"
#include "engine/rx/ValueStream.h"

namespace engine::rx {
namespace {

using test::Recorder;
using Values = std::vector<int>;

// Publishes before and after subscribing to check what a newcomer receives from the past: nothing
// from an event stream, the latest value from a value stream, and up to a set number of kept
// values from a replay stream. Later values then reach old and new subscribers alike. The handles
// stay in locals because a dropped Subscription stops delivering. The replay rules run as a table
// of cases through one parameterised test.
TEST(RxStreamKinds, EventStreamDeliversOnlyLaterValues) {
  EventStream<int> stream;
  stream.publish(1);
  Recorder<int> early, late;
  auto a = stream.asObservable().subscribe(early.sink());
  stream.publish(2);
  auto b = stream.asObservable().subscribe(late.sink());
  stream.publish(3);
  EXPECT_EQ(early.values(), (Values{2, 3}));
  EXPECT_EQ(late.values(), (Values{3}));
}

TEST(RxStreamKinds, ValueStreamHandsLatestValueAtOnce) {
  ValueStream<std::string> stream("INTRO");
  EXPECT_EQ(stream.value(), "INTRO");

  Recorder<std::string> first;
  auto a = stream.asObservable().subscribe(first.sink());
  EXPECT_EQ(first.values(), (std::vector<std::string>{"INTRO"}));  // during subscribe, not later

  stream.publish("GAMEPLAY");
  stream.publish("GAMEPLAY");  // the same value again is delivered again
  EXPECT_EQ(stream.value(), "GAMEPLAY");

  Recorder<std::string> late;
  auto b = stream.asObservable().subscribe(late.sink());
  EXPECT_EQ(first.values(), (std::vector<std::string>{"INTRO", "GAMEPLAY", "GAMEPLAY"}));
  EXPECT_EQ(late.values(), (std::vector<std::string>{"GAMEPLAY"}));
}

// One row of the replay table: the last value expected is always the newest published, and there
// are never more than keep of them.
struct ReplayCase {
  std::size_t keep;
  Values published;
  Values lateSubscriberGets;
};

class RxReplayStream : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(RxReplayStream, NewSubscriberGetsKeptValuesOldestFirst) {
  const auto& c = GetParam();
  ReplayStream<int> stream(c.keep);
  Recorder<int> early;
  auto a = stream.asObservable().subscribe(early.sink());
  EXPECT_TRUE(early.values().empty()) << "a replaying stream has no initial value";
  for (int v : c.published) stream.publish(v);

  Recorder<int> late;
  auto b = stream.asObservable().subscribe(late.sink());
  EXPECT_EQ(late.values(), c.lateSubscriberGets);
  // The limit applies to the history alone. With keep 3 and 1 to 5 published, the early subscriber
  // hears all five while the late one gets 3, 4, 5.
  EXPECT_EQ(early.values(), c.published);
  EXPECT_EQ(stream.kept(), c.lateSubscriberGets);

  // A live value follows the replayed ones exactly once. With keep 0 nothing is replayed, yet 99
  // still arrives.
  stream.publish(99);
  Values expected = c.lateSubscriberGets;
  expected.push_back(99);
  EXPECT_EQ(late.values(), expected);
}

// Covers no history at all, a history exactly full, overflowing by two, not yet full, and a
// capacity of zero.
INSTANTIATE_TEST_SUITE_P(Cases, RxReplayStream,
                         ::testing::Values(ReplayCase{1, {}, {}}, ReplayCase{1, {4}, {4}},
                                           ReplayCase{1, {4, 5, 6}, {6}}, ReplayCase{3, {4, 5}, {4, 5}},
                                           ReplayCase{3, {1, 2, 3, 4, 5}, {3, 4, 5}},
                                           ReplayCase{0, {1, 2}, {}}));

TEST(RxStreamKinds, ReplayLatestIsEmptyUntilFirstPublish) {
  ReplayStream<int> stream;
  EXPECT_FALSE(stream.latest().has_value());
  stream.publish(7);
  EXPECT_EQ(stream.latest(), 7);
}

TEST(RxStreamKinds, DefaultViewNeverDelivers) {
  Observable<int> nothing;
  Recorder<int> r;
  // A view with no stream behind it still accepts operators and still returns a handle that can be
  // disposed.
  auto s = nothing.filter([](const int&) { return true; }).first().subscribe(r.sink());
  EXPECT_TRUE(r.values().empty());
  s.dispose();
  EXPECT_TRUE(s.isDisposed());
}

}  // namespace
}  // namespace engine::rx
