// SPDX-License-Identifier: GPL-3.0-or-later
// How objects and components live: hook order, deferred destroy, references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EmptyScene.h"

namespace {
using namespace engine;

// Runs small scenes frame by frame and compares the exact list of hook calls they leave behind.
// Recorder components append "label:hook" through this pointer to the log of the running test; the
// fixture sets it before a test and clears it afterwards. Most tests run one frame to get the
// start hooks out of the way, clear the log, make a change and then compare what the next frame
// adds. Frame lengths are chosen against a fixed step of 0.02 s: shorter frames keep fixed updates
// out of the log. The later tests use the same fixture for transforms, tag lookups and templates.
std::vector<std::string>* journal = nullptr;

class Recorder : public ComponentOf<Recorder> {
 public:
  std::string label = "r";
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) {
    // With no journal set the hook is silent, so a component destroyed outside a test writes to no
    // log.
    if (journal) journal->push_back(label + ":" + what);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes, loop clock and templates are static state shared by the whole process; without these
    // resets one test's leftovers would reach the next.
    SceneManager::reset();
    FrameLoop::reset();
    Resources::clear();
    journal = &log;
    test_support::loadEmptyScene("Empty");
  }
  void TearDown() override {
    // The scene goes first, while the log still exists, because tearing it down can make recorders
    // write their last entries.
    SceneManager::reset();
    journal = nullptr;
  }
  Scene& scene() { return SceneManager::activeScene(); }
  std::vector<std::string> log;
};

TEST_F(LifecycleTest, AwakeAndStartComeBeforeTheFirstUpdate) {
  auto& o = scene().createObject("A");
  o.addComponent<Recorder>();
  // Both hooks run inside addComponent, as the object is already active in a scene. Only start
  // waits for a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable"}));
  log.clear();
  FrameLoop::runFrame(0.02f);  // exactly one fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesGoMissing) {
  auto& o = scene().createObject("A");
  auto& r = o.addComponent<Recorder>();
  ObjectRef ref(o);
  ComponentRef<Recorder> cref(&r);
  FrameLoop::runFrame(0.01f);
  log.clear();
  scene().destroy(o);
  EXPECT_NE(ref.get(), nullptr) << "still there until the frame ends";
  // Being marked and being gone are two states: until the frame ends the reference still resolves,
  // and only this flag tells.
  EXPECT_TRUE(ref->isDestroyed());
  EXPECT_TRUE(log.empty());
  // A frame of zero length runs no fixed step but still does the work at its end, which is all
  // this needs.
  FrameLoop::runFrame(0.0f);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(cref.get(), nullptr);
  // A destroyed object gets no more updates; it only got its destroy calls.
  EXPECT_EQ(log, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

// Frees another object in the middle of a frame: moves it under a holder outside every
// scene and lets go of the holder, which was its last owner.
class Releaser : public ComponentOf<Releaser> {
 public:
  ObjectRef victim;
  std::shared_ptr<GameObject>* holder = nullptr;
  void update() override {
    // The holder is not set until the test has run its first frame, so that frame changes nothing.
    if (!holder || !*holder) return;
    if (auto* v = victim.get()) v->setParent(holder->get(), false);
    // The holder owned the victim as its child, so this frees both while the frame's walk still
    // has the victim ahead of it.
    holder->reset();
  }
};

TEST_F(LifecycleTest, AnObjectFreedDuringAFrameWalkIsSkippedAndTheOthersStillRun) {
  auto holder = std::make_shared<GameObject>("Holder");
  auto& releaser = scene().createObject("First").addComponent<Releaser>();
  auto& victim = scene().createObject("Victim");
  victim.addComponent<Recorder>().label = "victim";
  scene().createObject("Last").addComponent<Recorder>().label = "last";
  // Gets the start hooks out of the way. This frame and the next come to 0.01 s, under one fixed
  // step, so no fixed entry appears.
  FrameLoop::runFrame(0.005f);
  log.clear();
  ObjectRef ref(victim);
  releaser.victim = victim;
  releaser.holder = &holder;
  FrameLoop::runFrame(0.005f);
  EXPECT_EQ(ref.get(), nullptr);
  // The victim leaves no entry at all, not even disable or destroy: it was let go by its owner and
  // not destroyed through the scene.
  EXPECT_EQ(log, (std::vector<std::string>{"last:update", "last:late"}));
}

TEST_F(LifecycleTest, ObjectsSwitchedOffDuringAWalkGetNoMoreCalls) {
  auto& switcher = scene().createObject("Switcher");
  auto& a = scene().createObject("A");
  a.addComponent<Recorder>().label = "a";
  auto& b = scene().createObject("B");
  auto& bChild = scene().createObject("BChild", &b);
  bChild.addComponent<Recorder>().label = "bchild";
  auto& c = scene().createObject("C");
  auto& cRecorder = c.addComponent<Recorder>();
  cRecorder.label = "c";
  // The switcher runs first: it deactivates a parent, destroys an object and disables a
  // component of the objects after it.
  class Switcher : public ComponentOf<Switcher> {
   public:
    GameObject* parent = nullptr;
    GameObject* doomed = nullptr;
    Recorder* recorder = nullptr;
    void update() override {
      // The pointer doubles as a switch: null before the test arms it, and set back to null so the
      // changes are made once.
      if (!parent) return;
      parent->setActive(false);
      doomed->scene()->destroy(*doomed);
      recorder->setEnabled(false);
      parent = nullptr;
    }
  };
  auto& s = switcher.addComponent<Switcher>();
  FrameLoop::runFrame(0.005f);
  log.clear();
  s.parent = &b;
  s.doomed = &a;
  s.recorder = &cRecorder;
  FrameLoop::runFrame(0.005f);
  // Disabling acts at once, so bchild and c are noted during the walk. A was destroyed before c
  // was disabled, yet its entries come last because destruction waits for the frame's end. None of
  // the three gets an update or late update, although A still exists at that point.
  EXPECT_EQ(log, (std::vector<std::string>{"bchild:disable", "c:disable", "a:disable", "a:destroy"}));
}

// The walks pass over hooks a class does not override; these classes override them where
// that is hard to see: in a class derived from a ComponentOf class, and privately.
class Quiet : public ComponentOf<Quiet> {};
// ComponentOf was given Quiet here, not this class, so looking only at the class named there would
// miss this override.
class LoudFromQuiet : public Quiet {
 public:
  void update() override { journal->push_back("derived:update"); }
};
// Access is checked against the type a call is made through, so a virtual call through the base
// still reaches private overrides.
class PrivateHooks : public ComponentOf<PrivateHooks> {
 private:
  void fixedUpdate() override { journal->push_back("private:fixed"); }
  void lateUpdate() override { journal->push_back("private:late"); }
};

TEST_F(LifecycleTest, EveryOverriddenHookIsCalledHoweverItIsDeclared) {
  auto& o = scene().createObject("A");
  o.addComponent<Quiet>();
  o.addComponent<LoudFromQuiet>();
  o.addComponent<PrivateHooks>();
  // No hook is overridden, so there is no phase in which a walk would have to visit it.
  EXPECT_EQ(o.getComponent<Quiet>()->framePhases(), 0u);
  FrameLoop::runFrame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"private:fixed", "derived:update", "private:late"}));
  // A copy keeps calling them.
  log.clear();
  auto& hidden = scene().createObject("B");
  hidden.addComponent<PrivateHooks>();
  // Now three objects carry PrivateHooks: A, B and the copy of B. That gives three fixed and three
  // late entries, while the single LoudFromQuiet still gives one update.
  scene().instantiate(hidden);
  FrameLoop::runFrame(0.02f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"private:fixed", "private:fixed", "private:fixed", "derived:update",
                                      "private:late", "private:late", "private:late"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  auto& parent = scene().createObject("P");
  auto& child = scene().createObject("C", &parent);
  child.addComponent<Recorder>().label = "child";
  ObjectRef childRef(child);
  scene().destroy(parent);
  FrameLoop::runFrame(0.0f);
  EXPECT_EQ(childRef.get(), nullptr);
  // Asks only that the child's destroy hook ran, wherever it stands among the other entries.
  EXPECT_NE(std::find(log.begin(), log.end(), "child:destroy"), log.end());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
  auto& o = scene().createObject("A");
  ObjectRef ref(o);
  scene().destroy(o, 0.5f);
  for (int i = 0; i < 20; ++i) FrameLoop::runFrame(0.02f);  // 0.4 s
  EXPECT_NE(ref.get(), nullptr);
  // Six more frames bring the total to 26 x 0.02 = 0.52 s, past the 0.5 s delay.
  for (int i = 0; i < 6; ++i) FrameLoop::runFrame(0.02f);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivated) {
  auto& o = scene().createObject("A");
  // Must come before the component is added; on an active object awake and enable would run at
  // once.
  o.setActive(false);
  o.addComponent<Recorder>();
  FrameLoop::runFrame(0.005f);
  EXPECT_TRUE(log.empty());
  o.setActive(true);
  FrameLoop::runFrame(0.005f);
  // Awake and enable come from the activation itself, the rest from the frame. The two short
  // frames add up to 0.01 s, so there is no fixed entry.
  EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:late"}));
  log.clear();
  o.setActive(false);
  // Switching off only disables; nothing is destroyed, and the call comes without waiting for a
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"r:disable"}));
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
  auto& parent = scene().createObject("P");
  parent.transform().setPosition({2, 3});
  auto& child = scene().createObject("C", &parent);
  child.transform().setLocalPosition({1, 0});
  EXPECT_EQ(child.transform().position(), (Vec2{3, 3}));
  child.transform().setPosition({0, 0});
  // Setting the world position solves for the local one: 0 - 2 and 0 - 3 under a parent at (2, 3).
  EXPECT_EQ(child.transform().localPosition(), (Vec2{-2, -3}));
  child.setParent(nullptr);
  // Leaving the parent keeps the world position, so the local one has to change from (-2, -3) to
  // (0, 0). Had the local values been kept, the object would have jumped.
  EXPECT_EQ(child.transform().position(), (Vec2{0, 0}));
  EXPECT_EQ(scene().find("C"), &child);
}

TEST_F(LifecycleTest, ATagLookWithATestStopsAtTheFirstObjectListedThatPassesIt) {
  auto& a = scene().createObject("A");
  auto& b = scene().createObject("B", &a);
  auto& off = scene().createObject("Off");
  auto& c = scene().createObject("C");
  auto& gone = scene().createObject("Gone");
  for (GameObject* o : {&a, &b, &off, &c, &gone}) o->tag = "Enemy";
  off.setActive(false);
  scene().destroy(gone);
  // Off is inactive and Gone is marked for destruction, so neither is listed, although Gone exists
  // until the frame ends.
  ASSERT_EQ(scene().findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &b, &c}));
  int asked = 0;
  const auto notA = [&](GameObject& o) {
    ++asked;
    return &o != &a;
  };
  // A is asked and refused, B is asked and taken. C is never asked, which keeps the count at 2.
  EXPECT_EQ(scene().findWithTag("Enemy", notA), &b);
  EXPECT_EQ(asked, 2) << "it stops at the first taken";
  EXPECT_EQ(scene().findWithTag("Enemy", [&](GameObject& o) { return o.name == "C"; }), &c);
  EXPECT_EQ(scene().findWithTag("Enemy", [](GameObject&) { return false; }), nullptr);
  EXPECT_EQ(scene().findWithTag("Player", [](GameObject&) { return true; }), nullptr);
}

class Tuned : public ComponentOf<Tuned> {
 public:
  int speed = 1;
  // A vector shows whether a copy is deep: if it shared its elements with the template, the later
  // push_back would show in the first copy too.
  std::vector<int> weights{1, 2};
};

TEST_F(LifecycleTest, TemplatesAreDeepCopiedAndLaterEditsOnlyReachLaterCopies) {
  auto& bear = Resources::createTemplate("Enemy/Bear");
  bear.tag = "Enemy";
  bear.addComponent<Tuned>().speed = 3;
  EXPECT_EQ(bear.scene(), nullptr) << "templates belong to no scene";

  // The backslash spelling must find the template created with a forward slash.
  auto& first = scene().instantiate(*Resources::load("Enemy\\Bear"), Vec2{1.5f, 2.5f});
  // Edits the template itself after the first copy was made: that copy keeps speed 3 and two
  // weights, the next one gets 7 and three.
  Resources::load("Enemy/Bear")->getComponent<Tuned>()->speed = 7;
  Resources::load("Enemy/Bear")->getComponent<Tuned>()->weights.push_back(9);
  auto& second = scene().instantiate(*Resources::load("Enemy/Bear"));

  EXPECT_EQ(first.getComponent<Tuned>()->speed, 3);
  EXPECT_EQ(first.getComponent<Tuned>()->weights.size(), 2u);
  EXPECT_EQ(second.getComponent<Tuned>()->speed, 7);
  EXPECT_EQ(second.getComponent<Tuned>()->weights.size(), 3u);
  EXPECT_EQ(first.tag, "Enemy");
  EXPECT_EQ(first.transform().position(), (Vec2{1.5f, 2.5f}));
  EXPECT_EQ(Resources::load("Enemy/Nobody"), nullptr);
}

TEST_F(LifecycleTest, TemplateChildrenAreCopiedWithTheirOwnComponents) {
  auto& t = Resources::createTemplate("Points");
  t.addComponent<Tuned>().speed = 5;
  auto label = std::make_shared<GameObject>("Label");
  label->addComponent<Tuned>().speed = 8;
  // The local pointer is kept after this so that the end of the test can tell the template's own
  // child from its copy.
  label->setParent(&t, false);
  EXPECT_EQ(t.scene(), nullptr);

  auto& copy = scene().instantiate(t);
  auto* copiedLabel = copy.findChild("Label");
  ASSERT_NE(copiedLabel, nullptr);
  EXPECT_NE(copiedLabel, label.get());
  EXPECT_EQ(copiedLabel->getComponent<Tuned>()->speed, 8);
  // The copied component must point back at the copied object; a plain member copy would leave it
  // pointing at the template's child.
  EXPECT_EQ(&copiedLabel->getComponent<Tuned>()->gameObject(), copiedLabel);
  EXPECT_EQ(copiedLabel->scene(), &scene());
  EXPECT_EQ(t.findChild("Label"), label.get()) << "the template keeps its own child";
}

}  // namespace
