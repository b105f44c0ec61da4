// SPDX-License-Identifier: GPL-3.0-or-later
// The animator as the game uses it: parameters driving transitions, play by name,
// normalised time, state hooks, clip swaps by resource path and clip events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/ClipOverrides.h"
#include "engine/animation/StateHook.h"
#include "engine/core/Time.h"

namespace {
using namespace engine;
using animtest::AnimationTest;
using animtest::makeClip;

// --- parameters and transitions ---------------------------------------------------------

// Idle plus one target state per kind of test; every transition leaves Idle.
std::shared_ptr<AnimatorController> paramController() {
  auto c = std::make_shared<AnimatorController>("Params");
  c->addBool("isRunning");
  // Must default to true: the Nervous transition opens when this is false and would otherwise be
  // open from the first frame.
  c->addBool("isCalm", true);
  c->addInt("color");
  c->addFloat("speed");
  c->addTrigger("hit");
  for (const char* s : {"Idle", "Run", "Nervous", "Red", "NotBlue", "High", "Low", "Fast", "Slow", "Hit"})
    c->addState(s, makeClip(s, 2, 10, true));
  c->addTransition("Idle", "Run").whenTrue("isRunning");
  c->addTransition("Idle", "Nervous").whenFalse("isCalm");
  c->addTransition("Idle", "Red").whenEquals("color", 3);
  // A fractional bound works on an int parameter: 6 passes and 5 does not. The three color
  // conditions do not overlap, so one value opens at most one of them.
  c->addTransition("Idle", "High").whenGreater("color", 5.5f);
  c->addTransition("Idle", "Low").whenLess("color", -1);
  c->addTransition("Idle", "Fast").whenGreater("speed", 2.5f);
  c->addTransition("Idle", "Slow").whenLess("speed", -0.5f);
  c->addTransition("Idle", "Hit").onTrigger("hit");
  return c;
}

struct ParamCase {
  // Serves both as the name of the object made for the case and as the text of a failure.
  const char* what;
  std::function<void(Animator&)> set;
  const char* expected;
};

TEST_F(AnimationTest, ParametersOfEachTypeDriveTheirTransitions) {
  const std::vector<ParamCase> cases = {
      {"nothing set", [](Animator&) {}, "Idle"},
      {"bool true", [](Animator& a) { a.setBool("isRunning", true); }, "Run"},
      {"bool false (default true)", [](Animator& a) { a.setBool("isCalm", false); }, "Nervous"},
      {"int equals", [](Animator& a) { a.setInteger("color", 3); }, "Red"},
      {"int equals, other value", [](Animator& a) { a.setInteger("color", 2); }, "Idle"},
      {"int greater", [](Animator& a) { a.setInteger("color", 6); }, "High"},
      {"int less", [](Animator& a) { a.setInteger("color", -2); }, "Low"},
      {"int at the bound is not less", [](Animator& a) { a.setInteger("color", -1); }, "Idle"},
      {"float greater", [](Animator& a) { a.setFloat("speed", 2.6f); }, "Fast"},
      {"float at the bound is not greater", [](Animator& a) { a.setFloat("speed", 2.5f); }, "Idle"},
      {"float less", [](Animator& a) { a.setFloat("speed", -1.0f); }, "Slow"},
      {"trigger", [](Animator& a) { a.setTrigger("hit"); }, "Hit"},
      {"trigger set and reset",
       [](Animator& a) {
         // Both calls happen before a frame runs, so the transition is never tested while the
         // trigger is set.
         a.setTrigger("hit");
         a.resetTrigger("hit");
       },
       "Idle"},
      {"unknown name is ignored", [](Animator& a) { a.setBool("isFlying", true); }, "Idle"},
      {"wrong type is ignored", [](Animator& a) { a.setInteger("isRunning", 1); }, "Idle"},
  };
  // One controller serves all cases, while parameter values live in each animator, so what one
  // case sets does not reach the next.
  auto controller = paramController();
  for (auto& c : cases) {
    auto& a = animated(controller, c.what);
    c.set(a);
    // Transitions are tested during a frame, so one is needed before the state can change.
    frames(1);
    EXPECT_EQ(a.currentStateName(), c.expected) << c.what;
  }
}

TEST_F(AnimationTest, ValuesReadBackAndATriggerIsSpentByItsTransition) {
  auto& a = animated(paramController());
  EXPECT_TRUE(a.getBool("isCalm")) << "controller default";
  a.setInteger("color", 2);
  a.setFloat("speed", 1.5f);
  EXPECT_EQ(a.getInteger("color"), 2);
  EXPECT_FLOAT_EQ(a.getFloat("speed"), 1.5f);
  EXPECT_FALSE(a.getBool("nope"));
  // Reading with the wrong type does not convert: isCalm is true here, yet its integer value is 0
  // and not 1.
  EXPECT_EQ(a.getInteger("isCalm"), 0) << "wrong type reads as 0";

  a.setTrigger("hit");
  EXPECT_TRUE(a.isTriggerSet("hit"));
  frames(1);
  EXPECT_TRUE(a.isInState("Hit"));
  EXPECT_FALSE(a.isTriggerSet("hit")) << "taking the transition spends the trigger";
}

TEST_F(AnimationTest, AnyStateTransitionsWinAndDoNotRestartTheirTarget) {
  auto c = std::make_shared<AnimatorController>("Hero");
  c->addBool("isSide");
  c->addBool("isDeath");
  c->addState("Front", makeClip("Front", 2, 10, true));
  c->addState("Side", makeClip("Side", 2, 10, true));
  c->addState("Death", makeClip("Death", 6, 10, false));
  c->addTransition("Front", "Side").whenTrue("isSide");
  c->addAnyStateTransition("Death").whenTrue("isDeath");
  auto& a = animated(c);
  a.setBool("isSide", true);
  a.setBool("isDeath", true);
  // Both conditions hold in this frame, and the Front to Side transition was added first, so order
  // of adding alone would have chosen Side.
  frames(1);
  EXPECT_TRUE(a.isInState("Death")) << "any-state transitions are tested first";
  frames(12);  // 0.2 s
  // isDeath is still true in all 12 frames. Had the transition fired again each time, the value
  // would stay near 0 instead of reaching 0.2 s of the 0.6 s clip.
  EXPECT_NEAR(a.normalizedTime(), 0.2f / 0.6f, 1e-3) << "Death kept playing, it was not restarted";
}

TEST_F(AnimationTest, ExitTimeWaitsForTheClipToPlayThrough) {
  auto c = std::make_shared<AnimatorController>("Shot");
  c->addState("Fire", makeClip("Fire", 3, 10, false));  // 0.3 s
  c->addState("Idle", makeClip("Idle", 1, 10, true));
  // No parameter is involved: the exit time of 1 means one full play of the clip.
  c->addTransition("Fire", "Idle").withExitTime(1.0f);
  auto& a = animated(c);
  frames(17);  // 0.283 s
  EXPECT_TRUE(a.isInState("Fire"));
  // 19 frames make 0.317 s, past the 0.3 s clip.
  frames(2);
  EXPECT_TRUE(a.isInState("Idle"));
  EXPECT_EQ(shownFrame(a), "Idle0");
}

// --- play, normalised time, speed -------------------------------------------------------

std::shared_ptr<AnimatorController> onceAndLoop() {
  auto c = std::make_shared<AnimatorController>("Bomb");
  c->addState("Tick", makeClip("Tick", 4, 10, true));        // 0.4 s, loops
  // The state is called Explosion but its clip is Boom, so play() takes the first name and
  // shownFrame() reports the second.
  c->addState("Explosion", makeClip("Boom", 5, 10, false));  // 0.5 s, once
  return c;
}

TEST_F(AnimationTest, PlayByNameRestartsAtTheStartEvenInTheSameState) {
  auto& a = animated(onceAndLoop());
  EXPECT_EQ(a.currentStateName(), "Tick") << "the first state added is the default";
  EXPECT_EQ(shownFrame(a), "Tick0");
  ASSERT_TRUE(a.play("Explosion"));
  EXPECT_EQ(shownFrame(a), "Boom0") << "the first frame shows at once";
  frames(15);  // 0.25 s
  // 0.25 s at 10 frames per second falls in frame 2, which covers 0.2 to 0.3 s.
  EXPECT_EQ(shownFrame(a), "Boom2");
  ASSERT_TRUE(a.play("Explosion"));
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
  EXPECT_EQ(shownFrame(a), "Boom0");

  // Reports the unknown name by its return value, without throwing.
  EXPECT_FALSE(a.play("NoSuchState"));
  EXPECT_TRUE(a.isInState("Explosion")) << "an unknown name changes nothing";
}

TEST_F(AnimationTest, AClipPlayedOnceReachesExactlyOneAndStaysThere) {
  struct Step {
    float dt;
    int framesForLength;  // frames whose sum is the clip length, give or take rounding
  };
  // The clip lasts 0.5 s. The first three steps divide it evenly, where rounding could land just
  // short or just over; 0.07 does not, with 7 frames making 0.49 s and 8 making 0.56 s.
  for (Step step : {Step{1.0f / 60.0f, 30}, Step{0.1f, 5}, Step{1.0f / 30.0f, 15}, Step{0.07f, 8}}) {
    auto& a = animated(onceAndLoop());
    a.play("Explosion");
    frames(step.framesForLength - 1, step.dt);
    EXPECT_LT(a.normalizedTime(), 1.0f) << "dt " << step.dt;
    // One frame to reach the end and one spare in case the float sum fell just short.
    frames(2, step.dt);
    // Compared exactly, without a tolerance, because state hooks test for the end with
    // normalizedTime >= 1.
    EXPECT_EQ(a.normalizedTime(), 1.0f) << "dt " << step.dt;
    EXPECT_EQ(shownFrame(a), "Boom4") << "holds the last frame";
    frames(30, step.dt);
    EXPECT_EQ(a.normalizedTime(), 1.0f) << "stays at 1, dt " << step.dt;
  }
}

TEST_F(AnimationTest, ALoopingClipCountsPassesAndSpeedScalesTime) {
  auto& a = animated(onceAndLoop());
  frames(60);  // 1 s over a 0.4 s loop
  // The whole part counts finished passes and the fraction is the place in the current one: 1 s /
  // 0.4 s = 2.5, and half of four frames is Tick2.
  EXPECT_NEAR(a.normalizedTime(), 2.5f, 1e-3);
  EXPECT_EQ(shownFrame(a), "Tick2");

  auto& fast = animated(onceAndLoop(), "Fast");
  fast.speed = 2.0f;
  frames(12);  // 0.2 s at double speed
  // 0.2 s at double speed is 0.4 s of clip time, one full pass.
  EXPECT_NEAR(fast.normalizedTime(), 1.0f, 1e-3);

  auto& paused = animated(onceAndLoop(), "Paused");
  paused.speed = 0.0f;
  frames(12);
  EXPECT_FLOAT_EQ(paused.normalizedTime(), 0.0f);
}

TEST_F(AnimationTest, GameTimeScaleStopsAnimationsUnlessTheyRunOnUnscaledTime) {
  auto& game = animated(onceAndLoop(), "Game");
  auto& menu = animated(onceAndLoop(), "Menu");
  menu.unscaledTime = true;
  Time::setTimeScale(0.0f);
  frames(12);
  // Put back here because the fixture's TearDown does not set the time scale.
  Time::setTimeScale(1.0f);
  EXPECT_FLOAT_EQ(game.normalizedTime(), 0.0f);
  // 0.2 s of real time over the 0.4 s loop.
  EXPECT_NEAR(menu.normalizedTime(), 0.5f, 1e-3);
}

// --- state hooks -------------------------------------------------------------------------

struct HookLog : StateHook {
  // Entries read "object:call state", so one log can serve several animators and still show the
  // order of calls.
  std::vector<std::string> calls;
  // Filled by updates only, so it has fewer entries than calls.
  std::vector<float> times;
  void onStateEnter(Animator& a, const AnimatorStateInfo& s) override {
    calls.push_back(a.gameObject().name + ":enter " + s.name);
  }
  void onStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
    calls.push_back(a.gameObject().name + ":update " + s.name);
    times.push_back(s.normalizedTime);
  }
  void onStateExit(Animator& a, const AnimatorStateInfo& s) override {
    calls.push_back(a.gameObject().name + ":exit " + s.name);
  }
};

TEST_F(AnimationTest, AStateHookRunsOnEveryUpdateOfItsStateBetweenEnterAndExit) {
  auto hook = std::make_shared<HookLog>();
  auto c = std::make_shared<AnimatorController>("Enemy");
  c->addBool("isDeath");
  c->addState("Walk", makeClip("Walk", 2, 10, true));
  c->addState("Death", makeClip("Death", 3, 10, false)).addHook(hook);
  c->addState("Gone");
  c->addTransition("Walk", "Death").whenTrue("isDeath");
  c->addTransition("Death", "Gone").withExitTime(1.0f);
  auto& a = animated(c, "E");
  frames(5);
  EXPECT_TRUE(hook->calls.empty()) << "the hook belongs to Death only";

  a.setBool("isDeath", true);
  frames(1);
  // The frame that takes the transition makes the enter call alone; the first update comes in the
  // next frame.
  EXPECT_EQ(hook->calls, std::vector<std::string>{"E:enter Death"});
  frames(25);  // past the 0.3 s clip
  ASSERT_TRUE(a.isInState("Gone"));
  // 18 frames of 1/60 s make the 0.3 s: each one an update, the last at exactly 1, then the exit.
  ASSERT_EQ(hook->calls.size(), 1u + 18u + 1u);
  // Entry 0 is the enter call, so the updates sit at 1 to 18.
  for (std::size_t i = 1; i <= 18; ++i) EXPECT_EQ(hook->calls[i], "E:update Death");
  EXPECT_EQ(hook->calls.back(), "E:exit Death");
  EXPECT_TRUE(std::is_sorted(hook->times.begin(), hook->times.end()));
  EXPECT_EQ(hook->times.back(), 1.0f);
}

// The game's end-of-animation hook: remove the object once its state has played once.
struct RemoveWhenPlayed : StateHook {
  int updates = 0;
  void onStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
    ++updates;
    // Destroys the object from within its own animator's update, so the animator has to cope with
    // losing its object during the call.
    if (s.normalizedTime >= 1.0f) a.gameObject().scene()->destroy(a.gameObject());
  }
};

TEST_F(AnimationTest, AHookMayRemoveItsObjectWhenTheStatePlayedOnce) {
  auto hook = std::make_shared<RemoveWhenPlayed>();
  auto c = std::make_shared<AnimatorController>("Bomb");
  c->addBool("isExplode");
  c->addState("Tick", makeClip("Tick", 2, 10, true));
  c->addState("Explosion", makeClip("Boom", 4, 10, false)).addHook(hook);
  c->addTransition("Tick", "Explosion").whenTrue("isExplode");
  auto& a = animated(c, "Bomb");
  // A reference that turns null once the object is removed. The plain reference to the animator
  // must not be used after that point.
  ObjectRef bomb(a.gameObject());
  frames(3);
  a.setBool("isExplode", true);
  frames(1);   // enters Explosion
  frames(23);  // 0.383 s of a 0.4 s clip
  EXPECT_NE(bomb.get(), nullptr);
  // The 24th frame after entering completes the 0.4 s, so the hook sees 1 and removes the object.
  frames(1);
  EXPECT_EQ(bomb.get(), nullptr);
  // The test holds the hook by its own shared pointer, so the count can be read after the object
  // is gone.
  EXPECT_EQ(hook->updates, 24) << "one update per frame in the state, removal at the end of the one at 1";
}

struct ClearFlagWhenPlayed : StateHook {
  void onStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
    // Writing the parameter from the hook is what opens the transition out of Create; without it
    // the state would hold its last frame.
    if (s.normalizedTime >= 1.0f) a.setBool("isCreate", false);
  }
};

TEST_F(AnimationTest, AHookThatClearsItsFlagLeadsBackToTheStateBefore) {
  auto c = std::make_shared<AnimatorController>("Bubble");
  c->addBool("isCreate", true);
  c->addState("Create", makeClip("Create", 2, 10, false)).addHook(std::make_shared<ClearFlagWhenPlayed>());
  c->addState("Float", makeClip("Float", 2, 10, true));
  c->addTransition("Create", "Float").whenFalse("isCreate");
  auto& a = animated(c);
  // The 0.2 s clip needs 12 frames, so after 11 the flag is still set.
  frames(11);
  EXPECT_TRUE(a.isInState("Create"));
  // The spare frame leaves room for the transition to be tested after the hook has cleared the
  // flag.
  frames(2);
  EXPECT_TRUE(a.isInState("Float"));
  EXPECT_FALSE(a.getBool("isCreate"));
}

TEST_F(AnimationTest, PlayFromInsideAHookTakesOverCleanly) {
  struct Bounce : StateHook {
    void onStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
      if (s.normalizedTime >= 1.0f) a.play("Idle");
    }
  };
  auto log = std::make_shared<HookLog>();
  auto c = std::make_shared<AnimatorController>("Toast");
  // The order of the two addHook calls matters: Bounce has to run before the log for the log to
  // miss the final update.
  c->addState("Show", makeClip("Show", 2, 10, false)).addHook(std::make_shared<Bounce>()).addHook(log);
  c->addState("Idle", makeClip("Idle", 1, 10, true));
  auto& a = animated(c, "T");
  // One frame more than the 12 that fill the 0.2 s clip.
  frames(13);
  EXPECT_TRUE(a.isInState("Idle"));
  EXPECT_EQ(shownFrame(a), "Idle0");
  // The first hook switched states, so the second did not see that last update; it still
  // got its exit call.
  EXPECT_EQ(log->calls.front(), "T:enter Show");
  EXPECT_EQ(log->calls.back(), "T:exit Show");
  EXPECT_LT(log->times.back(), 1.0f);
}

// --- clip swaps -----------------------------------------------------------------------------

std::shared_ptr<AnimatorController> heroController() {
  auto c = std::make_shared<AnimatorController>("Hero");
  c->addBool("isRunning");
  // The Idle state plays a clip named Stand, while the Run state and its clip share a name. The
  // override tests depend on this difference.
  c->addState("Idle", makeClip("Stand", 2, 10, true));
  c->addState("Run", makeClip("Run", 4, 10, true));
  c->addTransition("Idle", "Run").whenTrue("isRunning");
  return c;
}

TEST_F(AnimationTest, AClipIsReplacedByResourcePathForOneAnimatorOnly) {
  Resources::registerAsset<AnimationClip>("Players/RED/Run", makeClip("RedRun", 2, 10, true));
  Resources::registerAsset<AnimationClip>("Players/RED/Stand", makeClip("RedStand", 2, 10, true));
  auto controller = heroController();
  auto& red = animated(controller, "Red");
  auto& plain = animated(controller, "Plain");

  ASSERT_EQ(red.clips().size(), 2u);
  // The clip's own name completes the resource path, so Stand is looked up as Players/RED/Stand,
  // matching the two assets registered above.
  for (auto& clip : red.clips()) EXPECT_TRUE(red.overrideClip(clip->name, "Players/RED/" + clip->name));
  EXPECT_EQ(shownFrame(red), "RedStand0") << "the playing state shows the new look at once";
  red.setBool("isRunning", true);
  plain.setBool("isRunning", true);
  // One frame enters Run and six more make 0.1 s, the start of frame 1 at 10 frames per second.
  frames(7);
  EXPECT_EQ(shownFrame(red), "RedRun1");
  EXPECT_EQ(shownFrame(plain), "Run1") << "the shared controller is untouched";
  // Index 1 is Run, the second state added. The override must stay in the animator and not be
  // written into the controller it shares.
  EXPECT_EQ(controller->states()[1].clip->name, "Run");

  EXPECT_FALSE(red.overrideClip("Run", "Players/NOBODY/Run")) << "nothing stored there";
  EXPECT_EQ(red.clipForState("Run")->name, "RedRun") << "a failed swap keeps the clip";
  EXPECT_FALSE(red.overrideClip("Swim", "Players/RED/Run")) << "no such clip or state";

  // Removes the overrides but keeps the state, so the running animator falls back to the
  // controller's own Run clip.
  red.clearOverrides();
  EXPECT_EQ(red.currentClip()->name, "Run");
}

TEST_F(AnimationTest, AStateNameAlsoSelectsTheClipToReplaceAndTimeIsKept) {
  Resources::registerAsset<const AnimationClip>("Boost/Speed", makeClip("SpeedIcon", 4, 10, true));
  auto& a = animated(heroController());
  a.setBool("isRunning", true);
  // Kept apart from the 12 frames below because the frame that enters Run adds no time to it.
  frames(1);
  frames(12);                                          // 0.2 s into a 0.4 s loop
  ASSERT_TRUE(a.overrideClip("Run", "Boost/Speed"));   // "Run" names both a state and a clip
  ASSERT_TRUE(a.overrideClip("Idle", "Boost/Speed"));  // "Idle" only names a state
  EXPECT_EQ(a.clipForState("Idle")->name, "SpeedIcon");
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-3);
  // The time reached carries over to the new clip: half of its four frames is frame 2. A restart
  // would show SpeedIcon0.
  EXPECT_EQ(shownFrame(a), "SpeedIcon2");
}

TEST_F(AnimationTest, ASharedOverrideSetDressesEveryAnimatorGivenIt) {
  auto controller = heroController();
  Resources::registerAsset<AnimationClip>("Destructible Block/Tree/Run", makeClip("TreeRun", 3, 10, true));
  auto look = std::make_shared<ClipOverrides>(controller, "Tree");
  EXPECT_TRUE(look->setFromResource("Run", "Destructible Block/Tree/Run"));
  // No asset is registered under this path, so the set keeps the controller's Stand clip, which
  // animator B shows below.
  EXPECT_FALSE(look->setFromResource("Stand", "Destructible Block/Tree/Stand"));
  // Setting a clip directly under an unknown name throws, unlike a missing resource, which returns
  // false.
  EXPECT_THROW(look->set("Swim", makeClip("x", 1, 10, true)), std::invalid_argument);

  // Both start without a controller; the override set brings along the one it was built on.
  auto& a = animated(nullptr, "A");
  auto& b = animated(nullptr, "B");
  a.setOverrideController(look);
  b.setOverrideController(look);
  EXPECT_EQ(a.controller(), controller);
  a.play("Run");
  b.play("Idle");
  EXPECT_EQ(shownFrame(a), "TreeRun0");
  EXPECT_EQ(shownFrame(b), "Stand0");
}

TEST_F(AnimationTest, LooksChangedWhilePlayingShowOnTheNextFrame) {
  auto controller = heroController();
  auto look = std::make_shared<ClipOverrides>(controller, "Wood");
  auto& a = animated(controller, "A");
  a.setOverrideController(look);
  frames(2);
  EXPECT_EQ(shownFrame(a), "Stand0");
  // The shared set gains a clip after the animator resolved its clips.
  look->set("Stand", makeClip("WoodStand", 2, 10, true));
  frames(1);
  EXPECT_EQ(shownFrame(a), "WoodStand0");
  // An override of its own, while an event listener of the playing clip swaps it away.
  auto ticking = makeClip("Tick", 2, 10, true);
  ticking->addEvent("tick", 0.05f).addEvent("tock", 0.15f);
  std::vector<std::string> heard;
  // The animator's own override takes precedence over the Stand clip in the shared set.
  ASSERT_TRUE(a.overrideClip("Stand", ticking));
  a.onEvent("tick", [&](const std::string& e) {
    heard.push_back(e);
    // Replaces the clip while its events are still being delivered, so the animator must not lose
    // the list it is walking through.
    a.overrideClip("Stand", makeClip("Quiet", 2, 10, true));
  });
  a.onEvent("tock", [&](const std::string& e) { heard.push_back(e); });
  a.play("Idle");  // the state that plays the "Stand" clip, from its start
  // A single step over the whole 0.2 s clip passes both events, so tock comes due after tick's
  // listener has already swapped the clip.
  a.advance(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"tick", "tock"})) << "the pass finishes on the clip it began";
  // The full pass wraps to the start of the loop, and the swapped clip is now the one shown.
  EXPECT_EQ(shownFrame(a), "Quiet0");
}

// --- events ---------------------------------------------------------------------------------

struct EventSink : ComponentOf<EventSink>, AnimationEventReceiver {
  // Receives events by sitting on the same object as the animator; the test does not register it.
  std::vector<std::string> heard;
  void onAnimationEvent(const std::string& name, Animator&) override { heard.push_back(name); }
};

TEST_F(AnimationTest, AnEventAtAClipTimeFiresOncePerPass) {
  auto step = makeClip("Step", 4, 10, true);  // 0.4 s
  step->addEvent("footstep", 0.1f);
  auto boom = makeClip("Boom", 5, 10, false);  // 0.5 s
  // Events at time 0 and at the full length test both edges of the clip.
  boom->addEvent("start", 0.0f).addEvent("shake", 0.25f).addEvent("end", 0.5f);
  auto c = std::make_shared<AnimatorController>("Walker");
  c->addState("Walk", step);
  c->addState("Boom", boom);

  auto& a = animated(c);
  auto& sink = a.gameObject().addComponent<EventSink>();
  int footsteps = 0;
  a.onEvent("footstep", [&](const std::string&) { ++footsteps; });

  frames(60);  // 1 s: the event at 0.1, 0.5 and 0.9
  EXPECT_EQ(footsteps, 3);
  // Moves from 1.0 s to 1.8 s, passing the event at 1.3 s and 1.7 s, which takes the count from 3
  // to 5.
  a.advance(0.8f);  // one long step covers two more passes
  EXPECT_EQ(footsteps, 5);
  EXPECT_EQ(sink.heard.size(), 5u) << "components that receive events hear them too";

  sink.heard.clear();
  a.play("Boom");
  // 1 s is twice the 0.5 s clip, so events that repeated after the end would show up in the list.
  frames(60);
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"start", "shake", "end"})) << "a once clip passes once";
  a.play("Boom");
  frames(1);
  EXPECT_EQ(sink.heard.back(), "start") << "playing again is a new pass";
}

TEST_F(AnimationTest, AnEventListenerMayEndTheStateItFiredIn) {
  auto boom = makeClip("Boom", 5, 10, false);
  boom->addEvent("half", 0.25f).addEvent("end", 0.5f);
  auto c = std::make_shared<AnimatorController>("Menu bomb");
  c->addState("Boom", boom);
  c->addState("Idle", makeClip("Idle", 1, 10, true));
  auto& a = animated(c);
  std::vector<std::string> heard;
  a.onEvent("half", [&](const std::string& e) {
    heard.push_back(e);
    // Leaves Boom from inside its own event, before the same step gets to the event at 0.5 s.
    a.play("Idle");
  });
  a.onEvent("end", [&](const std::string& e) { heard.push_back(e); });
  // One step long enough to cover both events, so the listener's switch is all that can hold back
  // the second.
  a.advance(1.0f);
  EXPECT_EQ(heard, std::vector<std::string>{"half"}) << "events after the switch belong to the old pass";
  EXPECT_TRUE(a.isInState("Idle"));
}

// --- templates ---------------------------------------------------------------------------------

TEST_F(AnimationTest, CopiesOfOneTemplateShareTheControllerButNotTheirValues) {
  Resources::registerAsset<AnimatorController>("Controllers/Hero", heroController());
  Resources::registerAsset<AnimationClip>("Players/BLUE/Run", makeClip("BlueRun", 2, 10, true));
  auto& hero = Resources::createTemplate("Player/Hero");
  hero.addComponent<SpriteRenderer>();
  auto& templAnim = hero.addComponent<Animator>();
  // The controller is found by the path registered above, and failure comes back as false, so the
  // test stops here if the lookup fails.
  ASSERT_TRUE(templAnim.setController("Controllers/Hero"));
  templAnim.overrideClip("Run", "Players/BLUE/Run");

  auto& one = *scene().instantiate(hero).getComponent<Animator>();
  auto& two = *scene().instantiate(hero).getComponent<Animator>();
  EXPECT_EQ(one.controller(), two.controller());
  // Set on one copy only: both hold the same controller object, and the checks below show the
  // value stays with its animator.
  one.setBool("isRunning", true);
  frames(1);
  EXPECT_TRUE(one.isInState("Run"));
  EXPECT_TRUE(two.isInState("Idle"));
  EXPECT_FALSE(two.getBool("isRunning"));
  EXPECT_EQ(shownFrame(one), "BlueRun0") << "overrides are configured values and travel with copies";

  // A copy of a running object starts afresh rather than mid-state.
  auto& three = *scene().instantiate(one.gameObject()).getComponent<Animator>();
  EXPECT_TRUE(three.isInState("Idle"));
  EXPECT_FALSE(three.getBool("isRunning"));
}

}  // namespace
