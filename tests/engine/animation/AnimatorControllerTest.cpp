// SPDX-License-Identifier: GPL-3.0-or-later
// Building controllers and clips: mistakes are reported when the content is made.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimationFixture.h"

namespace {
using namespace engine;
using animtest::makeClip;

// Checks the rules that controllers and clips enforce while they are being built, and the plain
// lookups they offer afterwards. The first test runs a table of wrong build steps and expects
// std::invalid_argument naming the culprit. The other two cover the clip list, the default state,
// frame lookup by time and the placing of events.
TEST(AnimatorControllerTest, BuildMistakesThrowWithTheNameInTheMessage) {
  struct Case {
    const char* what;
    std::function<void(AnimatorController&)> build;
    const char* nameInMessage;
  };
  const std::vector<Case> cases = {
      {"transition to an unknown state", [](AnimatorController& c) { c.addTransition("Idle", "Fly"); },
       "Fly"},
      {"any-state transition to an unknown state",
       [](AnimatorController& c) { c.addAnyStateTransition("Fly"); }, "Fly"},
      {"unknown parameter",
       [](AnimatorController& c) { c.addTransition("Idle", "Run").whenTrue("isFlying"); }, "isFlying"},
      {"greater on a bool",
       [](AnimatorController& c) { c.addTransition("Idle", "Run").whenGreater("isOn", 1); }, "isOn"},
      {"equals on a float",
       [](AnimatorController& c) { c.addTransition("Idle", "Run").whenEquals("speed", 1); }, "speed"},
      {"false on a trigger", [](AnimatorController& c) { c.addTransition("Idle", "Run").whenFalse("go"); },
       "go"},
      {"state added twice", [](AnimatorController& c) { c.addState("Idle"); }, "Idle"},
      {"parameter declared twice", [](AnimatorController& c) { c.addInt("speed"); }, "speed"},
      {"negative state speed", [](AnimatorController& c) { c.addState("Back", nullptr, -1.0f); }, "Back"},
      {"unknown default state", [](AnimatorController& c) { c.setDefaultState("Sleep"); }, "Sleep"},
  };
  // Each row starts from a fresh controller, so a step that failed halfway cannot affect the next.
  // The names declared here are the ones the rows misuse or repeat.
  for (auto& k : cases) {
    AnimatorController c("Test");
    c.addBool("isOn");
    c.addFloat("speed");
    c.addTrigger("go");
    c.addState("Idle");
    c.addState("Run");
    try {
      k.build(c);
      // Reached only when the build step did not throw.
      ADD_FAILURE() << k.what << ": no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(k.nameInMessage), std::string::npos) << k.what << ": " << e.what();
    }
  }
}

TEST(AnimatorControllerTest, ClipsListsEachClipOnceAndTheFirstStateIsTheDefault) {
  AnimatorController c("Enemy");
  auto walk = makeClip("Walk", 2, 10, true);
  c.addState("Front", walk);
  // Front and Back share one clip object, so clips() has two entries for four states: Walk once,
  // Death, and nothing for Empty.
  c.addState("Back", walk);
  c.addState("Death", makeClip("Death", 2, 10, false));
  c.addState("Empty");
  EXPECT_EQ(c.defaultState(), 0);
  auto clips = c.clips();
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name, "Walk");
  EXPECT_EQ(clips[1]->name, "Death");
  c.setDefaultState("Death");
  // States are numbered in the order they were added: Front 0, Back 1, Death 2.
  EXPECT_EQ(c.defaultState(), 2);
}

TEST(AnimationClipTest, FramesFollowTheRateAndEventsStayInsideTheClip) {
  auto loop = makeClip("L", 3, 10, true);
  auto once = makeClip("O", 3, 10, false);
  // Three frames at 10 per second last 0.3 s.
  EXPECT_FLOAT_EQ(loop->length(), 0.3f);
  EXPECT_EQ(loop->frameAt(0.0f)->name, "L0");
  EXPECT_EQ(loop->frameAt(0.1f)->name, "L1") << "a frame boundary belongs to the next frame";
  // A looping clip wraps 0.35 s to 0.05 s, inside frame 0, while the clip played once holds its
  // last frame at the same time.
  EXPECT_EQ(loop->frameAt(0.35f)->name, "L0");
  EXPECT_EQ(once->frameAt(0.35f)->name, "O2");
  // Times before the start are held at the first frame.
  EXPECT_EQ(once->frameAt(-1.0f)->name, "O0");
  EXPECT_EQ(AnimationClip().frameAt(0.0f), nullptr);
  EXPECT_FLOAT_EQ(AnimationClip().length(), 1.0f) << "a clip without frames still has a time base";

  // Added in reverse order on purpose, to show that the list sorts by time.
  once->addEvent("b", 0.2f).addEvent("a", 0.1f);
  EXPECT_EQ(once->events.front().name, "a") << "kept in time order";
  // 0.5 s lies beyond the 0.3 s clip.
  EXPECT_THROW(once->addEvent("late", 0.5f), std::invalid_argument);
  EXPECT_THROW(once->addEvent("", 0.1f), std::invalid_argument);
  EXPECT_THROW(AnimationClip("bad", {}, 0.0f, true), std::invalid_argument);
}

}  // namespace
