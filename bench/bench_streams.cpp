// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of publishing through the streams: the per-frame price of a holder with many
// listening components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/rx/EventStream.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/rx/ValueStream.h"

namespace {

using engine::rx::EventStream;
using engine::rx::SubscriptionBag;
using engine::rx::ValueStream;

// One publish reaching 50 direct subscribers.
void BM_EventStreamPublishTo50Subscribers(benchmark::State& state) {
  EventStream<int> stream;
  SubscriptionBag bag;
  long long sum = 0;
  for (int i = 0; i < 50; ++i) bag.add(stream.asObservable().subscribe([&sum](const int& v) { sum += v; }));
  int value = 0;
  for (auto _ : state) {
    stream.publish(++value);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_EventStreamPublishTo50Subscribers);

// The same through a filter each, as components that wait for their own id do.
void BM_EventStreamPublishTo50FilteredSubscribers(benchmark::State& state) {
  EventStream<int> stream;
  SubscriptionBag bag;
  long long sum = 0;
  for (int i = 0; i < 50; ++i) {
    bag.add(stream.asObservable()
                .filter([i](const int& v) { return v % 50 == i; })
                .subscribe([&sum](const int& v) { sum += v; }));
  }
  int value = 0;
  for (auto _ : state) {
    stream.publish(++value);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_EventStreamPublishTo50FilteredSubscribers);

// Publish to 50 main-thread subscribers, then the frame's drain that delivers them.
void BM_EventStreamPublishTo50MainThreadSubscribersAndDrain(benchmark::State& state) {
  EventStream<int> stream;
  SubscriptionBag bag;
  long long sum = 0;
  for (int i = 0; i < 50; ++i) {
    bag.add(stream.asObservable().observeOnMainThread().subscribe([&sum](const int& v) { sum += v; }));
  }
  int value = 0;
  for (auto _ : state) {
    stream.publish(++value);
    engine::MainThreadQueue::drain();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_EventStreamPublishTo50MainThreadSubscribersAndDrain);

// A value stream keeps its latest value on every publish.
void BM_ValueStreamPublishTo50Subscribers(benchmark::State& state) {
  ValueStream<int> stream(0);
  SubscriptionBag bag;
  long long sum = 0;
  for (int i = 0; i < 50; ++i) bag.add(stream.asObservable().subscribe([&sum](const int& v) { sum += v; }));
  int value = 0;
  for (auto _ : state) {
    stream.publish(++value);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_ValueStreamPublishTo50Subscribers);

// A component starting and stopping: subscribe then dispose with 50 others attached.
void BM_SubscribeAndDisposeBeside50(benchmark::State& state) {
  EventStream<int> stream;
  SubscriptionBag bag;
  for (int i = 0; i < 50; ++i) bag.add(stream.asObservable().subscribe([](const int&) {}));
  for (auto _ : state) {
    auto s = stream.asObservable().subscribe([](const int&) {});
    s.dispose();
  }
}
BENCHMARK(BM_SubscribeAndDisposeBeside50);

// N objects joining one stream one after another, as the enemies a host announces do, and
// one publish reaching them all: each join should cost the same whatever N is.
void BM_SubscribeNOneAfterAnother(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    EventStream<int> stream;
    SubscriptionBag bag;
    for (std::size_t i = 0; i < n; ++i) bag.add(stream.asObservable().subscribe([](const int&) {}));
    stream.publish(1);
    benchmark::DoNotOptimize(stream.subscriberCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SubscribeNOneAfterAnother)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

}  // namespace
