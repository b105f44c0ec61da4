// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes, the frame loop's order and clock, timed sequences and the shared random generator.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

// Drives scene loading and the frame loop through whole frames and checks what happens in which
// order. Tests register a builder for a scene name, load it at once with loadSceneNow or ask for
// it with loadScene, and then call runFrame, at whose end pending loads and destroys take effect.
// Components with a pointer to a test's own list record the events. Scene manager, loop and queue
// are static, so each test starts by clearing them. The random generator's tests need no scene and
// stand apart.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    // A callback left over from an earlier test would otherwise run in this test's first frame,
    // with references to locals that are gone.
    MainThreadQueue::clear();
  }
  void TearDown() override {
    // An observer may capture a local of the test that set it, so it must not stay for the next
    // frame run.
    FrameLoop::setPhaseObserver(nullptr);
    SceneManager::reset();
  }
};

TEST_F(EngineTest, TheBuildListIsWhatTheProgramHandsIn) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0) << "the engine brings no scenes of its own";
  SceneManager::setBuildList({"Title", "Level A", "Level B"});
  struct Case {
    int index;
    const char* name;
  };
  // Covers both ends of the list and the first index outside it on either side; outside, the name
  // is empty.
  for (auto c : {Case{0, "Title"}, Case{2, "Level B"}, Case{3, ""}, Case{-1, ""}}) {
    EXPECT_EQ(SceneManager::getSceneNameByBuildIndex(c.index), c.name) << c.index;
    // An empty name stands for every index outside the list, so it cannot be turned back into one.
    if (*c.name) {
      EXPECT_EQ(SceneManager::getBuildIndexByName(c.name), c.index);
    }
  }
  EXPECT_EQ(SceneManager::getBuildIndexByName("Elsewhere"), -1);

  SceneManager::registerBuilder("Elsewhere", [](Scene&) {});
  ASSERT_TRUE(SceneManager::loadSceneNow("Elsewhere")) << "a scene outside the list loads by name";
  EXPECT_EQ(SceneManager::activeScene().buildIndex(), -1);
  // Resetting also forgets the build list, not just the loaded scene.
  SceneManager::reset();
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
}

class Marker : public ComponentOf<Marker> {
 public:
  std::vector<std::string>* out = nullptr;
  std::string label;
  void onDestroy() override {
    if (out) out->push_back(label + " destroyed");
  }
};

TEST_F(EngineTest, LoadsTakeEffectAtTheEndOfTheFrameAndTearDownTheOldScene) {
  SceneManager::setBuildList({"Title", "Level"});
  std::vector<std::string> events;
  SceneManager::registerBuilder("Level", [&](Scene& s) {
    events.push_back("built " + s.name());
    auto& m = s.createObject("M").addComponent<Marker>();
    m.out = &events;
    // Labelled with the scene it was built in, so its last entry tells which scene was torn down.
    m.label = s.name();
  });
  SceneManager::registerBuilder("Title", [&](Scene& s) { events.push_back("built " + s.name()); });
  ASSERT_TRUE(SceneManager::loadSceneNow("Level"));
  EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
  EXPECT_EQ(SceneManager::activeScene().path(), "scenes/Level.scene");

  // Unlike loadSceneNow, this only leaves a request; the index is a place in the build list, here
  // "Title".
  SceneManager::loadScene(0);
  EXPECT_EQ(SceneManager::activeScene().name(), "Level") << "not before the frame ends";
  FrameLoop::runFrame(0.016f);
  EXPECT_EQ(SceneManager::activeScene().name(), "Title");
  EXPECT_EQ(SceneManager::activeScene().buildIndex(), 0);
  // The old scene is torn down before the new one's builder runs, so the two never overlap.
  EXPECT_EQ(events, (std::vector<std::string>{"built Level", "Level destroyed", "built Title"}));
}

TEST_F(EngineTest, ASceneWithoutABuilderGoesToTheMissingSceneHandler) {
  std::string missing;
  SceneManager::setMissingSceneHandler([&](const std::string& n) { missing = n; });
  SceneManager::registerBuilder("Title", [](Scene&) {});
  SceneManager::loadSceneNow("Title");
  SceneManager::loadScene("Unbuilt");
  FrameLoop::runFrame(0.016f);
  EXPECT_EQ(missing, "Unbuilt");
  // A failed load leaves the current scene in place; only the handler hears of it.
  EXPECT_EQ(SceneManager::activeScene().name(), "Title");
}

class Counter : public ComponentOf<Counter> {
 public:
  int fixed = 0, updates = 0;
  void fixedUpdate() override { ++fixed; }
  void update() override { ++updates; }
};

TEST_F(EngineTest, OneSecondAtSixtyFramesGivesFiftyFixedSteps) {
  SceneManager::registerBuilder("S", [](Scene&) {});
  SceneManager::loadSceneNow("S");
  auto& c = SceneManager::activeScene().createObject("C").addComponent<Counter>();
  for (int i = 0; i < 60; ++i) FrameLoop::runFrame(1.0f / 60.0f);
  // 1 s holds 50 steps of 0.02 s. A frame of 1/60 s is shorter than a step, so ten of the sixty
  // frames run none.
  EXPECT_EQ(c.fixed, 50);
  EXPECT_EQ(c.updates, 60);
  EXPECT_NEAR(Time::time(), 1.0, 1e-4);
}

TEST_F(EngineTest, AStalledFrameRunsAtMostTheCapOfFixedStepsAndDropsTheRest) {
  test_support::loadEmptyScene("S");
  auto& c = SceneManager::activeScene().createObject("C").addComponent<Counter>();
  FrameLoop::runFrame(1.0f);  // fifty steps due
  // Only the cap's worth of the fifty due steps runs in the stalled frame.
  EXPECT_EQ(c.fixed, FrameLoop::kMaxFixedStepsPerFrame);
  // Exactly one step long: if the stall's remainder had been kept, this frame would run more than
  // one.
  FrameLoop::runFrame(0.02f);
  EXPECT_EQ(c.fixed, FrameLoop::kMaxFixedStepsPerFrame + 1) << "what the stall left over is not owed later";
  FrameLoop::runFrame(0.01f);
  FrameLoop::runFrame(0.01f);
  EXPECT_EQ(c.fixed, FrameLoop::kMaxFixedStepsPerFrame + 2) << "short frames add up to a step";
}

/// Asks for `target` in its update, then notes which scene its late update runs in.
class Leaver : public ComponentOf<Leaver> {
 public:
  std::vector<std::string>* out = nullptr;
  std::vector<std::string> targets;
  void update() override {
    // Each request replaces the one before it, so with two targets only the second is still
    // pending when the frame ends.
    for (auto& t : targets) SceneManager::loadScene(t);
    out->push_back("update in " + SceneManager::activeScene().name());
  }
  void lateUpdate() override { out->push_back("lateUpdate in " + SceneManager::activeScene().name()); }
  void onDestroy() override { out->push_back("destroyed"); }
};

TEST_F(EngineTest, ALoadAskedForMidFrameWaitsForTheFrameToFinishAndTheLastAskWins) {
  std::vector<std::string> events;
  SceneManager::registerBuilder("Level", [&](Scene& s) {
    auto& l = s.createObject("L").addComponent<Leaver>();
    l.out = &events;
    l.targets = {"Title", "Credits"};
  });
  SceneManager::registerBuilder("Title", [&](Scene&) { events.push_back("built Title"); });
  SceneManager::registerBuilder("Credits", [&](Scene&) { events.push_back("built Credits"); });
  ASSERT_TRUE(SceneManager::loadSceneNow("Level"));
  FrameLoop::runFrame(1.0f / 60.0f);
  // "built Title" never appears, and the late update still runs in Level: the request neither cuts
  // the frame short nor builds the scene it first named.
  EXPECT_EQ(events, (std::vector<std::string>{"update in Level", "lateUpdate in Level", "destroyed",
                                              "built Credits"}));
  EXPECT_EQ(SceneManager::activeScene().name(), "Credits");
  EXPECT_FALSE(SceneManager::hasPendingLoad());
}

TEST_F(EngineTest, PhasesRunInTheirFixedOrder) {
  SceneManager::registerBuilder("S", [](Scene&) {});
  SceneManager::loadSceneNow("S");
  std::vector<std::string> phases;
  FrameLoop::setPhaseObserver([&](const char* p) { phases.push_back(p); });
  // Twice the fixed step of 0.02 s, so the pair of fixed update and physics shows up twice, each
  // step followed by its own physics.
  FrameLoop::runFrame(0.04f);
  EXPECT_EQ(phases,
            (std::vector<std::string>{"fixedUpdate", "physics", "fixedUpdate", "physics", "update",
                                      "sequences", "lateUpdate", "mainThreadQueue", "render", "endOfFrame"}));
}

class Sequencer : public ComponentOf<Sequencer> {
 public:
  std::vector<std::string>* out = nullptr;
  // The co_await makes this a coroutine: its body goes on in later frames and reads members
  // through this component, so the list behind the pointer must live as long.
  Sequence inner() {
    out->push_back("inner begins");
    co_await waitSeconds(0.1f);
    out->push_back("inner ends");
  }
  Sequence run() {
    out->push_back("begin");
    co_await waitSeconds(0.5f);
    out->push_back("after 0.5");
    // Holds the outer sequence until the inner one has ended, waits included.
    co_await inner();
    out->push_back("after inner");
  }
};

TEST_F(EngineTest, SequencesWaitInGameTimeAndRunNested) {
  SceneManager::registerBuilder("S", [](Scene&) {});
  SceneManager::loadSceneNow("S");
  std::vector<std::string> out;
  auto& s = SceneManager::activeScene().createObject("Q").addComponent<Sequencer>();
  s.out = &out;
  s.startSequence(s.run());
  EXPECT_EQ(out, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  for (int i = 0; i < 24; ++i) FrameLoop::runFrame(0.02f);  // 0.48 s
  EXPECT_EQ(out.size(), 1u);
  // The 25th frame brings the clock to 0.5 s, which ends the wait and runs on into the inner
  // sequence up to its own wait.
  FrameLoop::runFrame(0.02f);
  EXPECT_EQ(out.back(), "inner begins");
  // Disabling the component (its logic paused) does not stop the sequence.
  s.setEnabled(false);
  // 6 x 0.02 = 0.12 s covers the inner wait of 0.1 s and lets the outer sequence finish after it.
  for (int i = 0; i < 6; ++i) FrameLoop::runFrame(0.02f);
  EXPECT_EQ(out.back(), "after inner");
  EXPECT_EQ(SceneManager::activeScene().sequences().running(), 0u);
}

TEST_F(EngineTest, SequencesEndWhenTheirOwnerIsDestroyed) {
  SceneManager::registerBuilder("S", [](Scene&) {});
  SceneManager::loadSceneNow("S");
  std::vector<std::string> out;
  auto& o = SceneManager::activeScene().createObject("Q");
  auto& s = o.addComponent<Sequencer>();
  s.out = &out;
  s.startSequence(s.run());
  SceneManager::activeScene().destroy(o);
  // 1.2 s is twice the 0.6 s of waits in the sequence, so had it survived its owner it would have
  // written more by now.
  for (int i = 0; i < 60; ++i) FrameLoop::runFrame(0.02f);
  EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(SceneManager::activeScene().sequences().running(), 0u);
}

TEST_F(EngineTest, MainThreadQueueRunsInPostOrderDuringTheFrame) {
  SceneManager::registerBuilder("S", [](Scene&) {});
  SceneManager::loadSceneNow("S");
  std::vector<int> got;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) MainThreadQueue::post([&got, i] { got.push_back(i); });
  });
  // Joined before the frame, so all hundred callbacks are queued by then. They run inside runFrame
  // on this thread, which is why the vector needs no lock.
  worker.join();
  FrameLoop::runFrame(0.016f);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[static_cast<std::size_t>(i)], i);
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndRealDrawsReachBoth) {
  Random::seed(7);
  std::set<int> ints;
  // Four values over 2000 draws: enough for each to turn up, so both a missing 0 and a stray 4
  // would show.
  for (int i = 0; i < 2000; ++i) ints.insert(Random::range(0, 4));
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    // Float arguments pick the real overload, for which the upper bound is a permitted result.
    float f = Random::range(0.25f, 0.75f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_EQ(Random::range(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
  // The generator is shared, so seeding again must discard the state the first twenty draws left;
  // any other draw in between would shift the sequence.
  Random::seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 1000), a[static_cast<std::size_t>(i)]);
}

}  // namespace
