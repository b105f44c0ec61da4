// SPDX-License-Identifier: GPL-3.0-or-later
// Disposing and subscribing from anywhere, including from inside a delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "RxTestSupport.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/Subscription.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/rx/ValueStream.h"

namespace engine::rx {
namespace {

using test::Recorder;
using Values = std::vector<int>;

// Follows a subscription from subscribe to its end, however that comes about: dispose, a dropped
// or reassigned handle, a bag, or the stream going away first. Many tests end or add subscriptions
// from inside a callback, while publish is still going through its subscribers. The expected lists
// show who was still called, and subscriberCount() shows that the stream let go of those that
// left. Callbacks capture local variables by reference, so those are declared before the handles
// that use them.
TEST(RxSubscription, DisposingInsideItsOwnDeliveryStopsOnlyItself) {
  EventStream<int> stream;
  Values self, other;
  Subscription mine;
  // The handle must exist before the lambda can capture it. An event stream delivers nothing
  // during subscribe, so mine has been assigned by the time the callback first uses it.
  mine = stream.asObservable().subscribe([&](const int& v) {
    self.push_back(v);
    mine.dispose();
  });
  auto theirs = stream.asObservable().subscribe([&](const int& v) { other.push_back(v); });
  stream.publish(1);
  stream.publish(2);
  EXPECT_EQ(self, (Values{1}));
  EXPECT_EQ(other, (Values{1, 2}));
  EXPECT_TRUE(mine.isDisposed());
  EXPECT_EQ(stream.subscriberCount(), 1u);
}

TEST(RxSubscription, ResettingTheOwningHandleInsideItsDeliveryIsSafe) {
  // The component pattern: the handle lives in an optional that is emptied from the callback.
  EventStream<int> stream;
  Values got;
  std::optional<Subscription> held;
  // reset() destroys the handle while its own callback is still on the stack, so the callback must
  // stay alive until it returns.
  held.emplace(stream.asObservable().subscribe([&](const int& v) {
    got.push_back(v);
    held.reset();
  }));
  stream.publish(1);
  stream.publish(2);
  EXPECT_EQ(got, (Values{1}));
}

TEST(RxSubscription, DisposingAnotherSubscriberMidPublishWithholdsTheValue) {
  EventStream<int> stream;
  Values later;
  Subscription victim;
  // Joins first and is therefore called first. The victim is still an empty handle here and is
  // filled in before anything is published.
  auto killer = stream.asObservable().subscribe([&](const int&) { victim.dispose(); });
  victim = stream.asObservable().subscribe([&](const int& v) { later.push_back(v); });
  stream.publish(1);  // the victim was in this publish's snapshot, but is disposed first
  EXPECT_TRUE(later.empty());
}

TEST(RxSubscription, DisposingFromABagInsideDeliveryStopsTheWholeBag) {
  ValueStream<int> stream(0);
  SubscriptionBag bag;
  Values a, b;
  // Both subscribers get 0 on joining. On 1 the first empties the bag, which ends its own
  // subscription in mid-call as well as the second one before its turn.
  bag.add(stream.asObservable().subscribe([&](const int& v) {
    a.push_back(v);
    if (v == 1) bag.disposeAll();
  }));
  bag.add(stream.asObservable().subscribe([&](const int& v) { b.push_back(v); }));
  stream.publish(1);
  stream.publish(2);
  EXPECT_EQ(a, (Values{0, 1}));
  EXPECT_EQ(b, (Values{0})) << "disposed by the first subscriber before 1 reached it";
  EXPECT_EQ(stream.subscriberCount(), 0u);
}

TEST(RxSubscription, SubscribingInsideDeliveryFollowsEachStreamKind) {
  EventStream<int> events;
  ValueStream<int> value(10);
  Values fromEvents, fromValue;
  std::vector<Subscription> joined;
  auto trigger = events.asObservable().subscribe([&](const int& v) {
    // Joins only on 1, so publishing 2 adds no further subscribers and fromEvents holds a single
    // 2.
    if (v != 1) return;
    joined.push_back(events.asObservable().subscribe([&](const int& w) { fromEvents.push_back(w); }));
    joined.push_back(value.asObservable().subscribe([&](const int& w) { fromValue.push_back(w); }));
    EXPECT_EQ(fromValue, (Values{10})) << "the latest value arrives at once, even mid-delivery";
  });
  events.publish(1);
  events.publish(2);
  EXPECT_EQ(fromEvents, (Values{2})) << "joined after 1 was published";
}

TEST(RxSubscription, PublishingInsideDeliveryNeitherDeadlocksNorReordersForTheSubscriber) {
  EventStream<int> stream;
  Values chain;
  Recorder<int> watcher;
  // Each value below 3 publishes the next from inside its own delivery, so publish(0) leads to 1,
  // 2 and 3 before the outer call returns.
  auto relay = stream.asObservable().subscribe([&](const int& v) {
    chain.push_back(v);
    if (v < 3) stream.publish(v + 1);
  });
  auto watch = stream.asObservable().subscribe(watcher.sink());
  stream.publish(0);
  EXPECT_EQ(chain, (Values{0, 1, 2, 3}));
  // Compared as a multiset: the watcher must get each value once, but the order it sees across
  // nested publishes is left open.
  auto seen = watcher.values();
  EXPECT_EQ(std::multiset<int>(seen.begin(), seen.end()), (std::multiset<int>{0, 1, 2, 3}));
}

// Thousands of objects joining one after another, leaving in any order between publishes:
// each one still hears every value from when it joined until it left, once, in the order
// the subscribers joined.
TEST(RxSubscription, ManySubscribersJoiningAndLeavingEachHearTheirValuesOnce) {
  EventStream<int> stream;
  constexpr int kSubscribers = 3000;
  std::vector<std::optional<Subscription>> handles(kSubscribers);
  std::vector<Values> heard(kSubscribers);
  Values order;
  for (int i = 0; i < kSubscribers; ++i) {
    handles[i] = stream.asObservable().subscribe([&, i](const int& v) {
      heard[i].push_back(v);
      if (v == -1) order.push_back(i);
    });
    if (i % 3 == 2) handles[i - 1]->dispose();  // every third joins, the one before leaves
    if (i % 100 == 99) stream.publish(i);
  }
  for (int i = 0; i < kSubscribers; i += 2) handles[i].reset();
  // Gone are the indexes with remainder 1 by three and all even ones. Of every six, only those
  // with remainder 3 and 5 stay, which makes 1000 of 3000.
  EXPECT_EQ(stream.subscriberCount(), static_cast<std::size_t>(kSubscribers / 3));
  stream.publish(-1);
  for (int i = 0; i < kSubscribers; ++i) {
    const bool left = i % 3 == 1 || i % 2 == 0;
    const bool stillThere = !left;
    EXPECT_EQ(!heard[i].empty() && heard[i].back() == -1, stillThere) << i;
    // Every value published while it was there, and no other.
    Values expected;
    // A subscriber that left early was disposed just before the publish of i + 1, so that value is
    // excluded: 298 leaves at 299 and does not hear 299. The even ones were reset after the loop,
    // so they heard every value since joining.
    const int leftAt = i % 3 == 1 ? i + 1 : kSubscribers;
    for (int p = 99; p < kSubscribers; p += 100)
      if (p >= i && p < leftAt) expected.push_back(p);
    if (stillThere) expected.push_back(-1);
    EXPECT_EQ(heard[i], expected) << i;
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), static_cast<std::size_t>(kSubscribers / 3));
}

// A subscriber that holds a connection's socket: leaving must let go of it at once, or the
// socket stays open after its connection ended.
TEST(RxSubscription, LeavingLetsGoAtOnceOfWhatTheSubscriberHolds) {
  EventStream<int> stream;
  std::vector<Subscription> others;
  for (int i = 0; i < 20; ++i) others.push_back(stream.asObservable().subscribe([](const int&) {}));
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  auto mine = stream.asObservable().subscribe([held](const int&) {});
  // From here on only the subscriber's captured copy keeps the int alive, so watch expires as soon
  // as that callback is destroyed.
  held.reset();
  stream.publish(1);
  mine.dispose();
  EXPECT_TRUE(watch.expired());
}

TEST(RxSubscription, HandleOwnershipMovesAndDisposes) {
  EventStream<int> stream;
  Values got;
  {
    Subscription outer;
    {
      auto inner = stream.asObservable().subscribe([&](const int& v) { got.push_back(v); });
      // The move hands over the subscription, so the end of inner's scope must not dispose it.
      outer = std::move(inner);
      EXPECT_TRUE(inner.isDisposed());  // NOLINT(bugprone-use-after-move): moved-from is empty
    }
    stream.publish(1);
    EXPECT_FALSE(outer.isDisposed());
    // Assigning a new subscription ends the one held before.
    outer = stream.asObservable().subscribe([&](const int& v) { got.push_back(100 + v); });
    // Only the new callback may run, giving 102. A 2 in the list would mean the replaced
    // subscription was still active.
    stream.publish(2);
  }
  stream.publish(3);
  EXPECT_EQ(got, (Values{1, 102}));
  EXPECT_EQ(stream.subscriberCount(), 0u);
}

TEST(RxSubscription, CustomTeardownRunsExactlyOnce) {
  int runs = 0;
  {
    // A Subscription can also wrap any callable as its teardown. The second dispose and the
    // destructor must both find it already spent.
    Subscription s([&] { ++runs; });
    EXPECT_FALSE(s.isDisposed());
    s.dispose();
    s.dispose();
  }
  EXPECT_EQ(runs, 1);
  {
    Subscription dropped([&] { ++runs; });
  }
  EXPECT_EQ(runs, 2);
}

TEST(RxSubscription, BagDisposesOnDestructionAndStaysUsableAfterDisposeAll) {
  EventStream<int> stream;
  Values got;
  {
    SubscriptionBag bag;
    bag.add(stream.asObservable().subscribe([&](const int& v) { got.push_back(v); }));
    bag += stream.asObservable().subscribe([&](const int& v) { got.push_back(10 * v); });
    EXPECT_EQ(bag.size(), 2u);
    stream.publish(1);
    // Ends both subscriptions but leaves the bag usable: 2 reaches nobody, and the one added
    // afterwards turns 3 into 300.
    bag.disposeAll();
    stream.publish(2);
    bag.add(stream.asObservable().subscribe([&](const int& v) { got.push_back(100 * v); }));
    stream.publish(3);
  }
  stream.publish(4);
  EXPECT_EQ(got, (Values{1, 10, 300}));
  EXPECT_EQ(stream.subscriberCount(), 0u);
}

TEST(RxSubscription, OutlivingTheStreamIsHarmless) {
  Subscription s;
  {
    EventStream<int> stream;
    s = stream.asObservable().subscribe([](const int&) {});
  }
  // The stream has already been destroyed, so disposing must work without it.
  s.dispose();
  EXPECT_TRUE(s.isDisposed());
}

TEST(RxSubscription, ASubscriberThatThrowsStillReceivesLaterValues) {
  EventStream<int> stream;
  Values got;
  auto s = stream.asObservable().subscribe([&](const int& v) {
    got.push_back(v);
    if (v == 1) throw std::runtime_error("boom");
  });
  // The exception reaches the publisher. Delivery must be left in a state where the next publish
  // still calls this subscriber.
  EXPECT_THROW(stream.publish(1), std::runtime_error);
  stream.publish(2);
  EXPECT_EQ(got, (Values{1, 2}));
}

}  // namespace
}  // namespace engine::rx
