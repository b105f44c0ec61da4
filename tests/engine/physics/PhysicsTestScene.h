// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A live scene for physics tests, with helpers that build bodies and colliders
// and a component that writes down every contact call its object gets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TileCollider.h"
#include "support/EmptyScene.h"

namespace engine::testing {

/// Writes "enter B", "stay B", "exit B", "collide B" (B: the other collider's object name).
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<std::string> calls;
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerStay(Collider& other) override { note("stay", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(Collider& other) override { note("collide", other); }
  /// Calls of one kind ("enter", ...), in order.
  int count(const std::string& kind) const {
    int n = 0;
    for (auto& c : calls)
      if (c.rfind(kind + " ", 0) == 0) ++n;
    return n;
  }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  /// Like take(), without the stays.
  std::vector<std::string> takeChanges() {
    std::vector<std::string> out;
    for (auto& c : take())
      if (c.rfind("stay ", 0) != 0) out.push_back(c);
    return out;
  }

 private:
  void note(const char* kind, Collider& other) {
    calls.push_back(std::string(kind) + " " + other.gameObject().name);
  }
};

enum class BodyKind { None, Static, Kinematic, Dynamic };

inline const char* bodyName(BodyKind b) {
  switch (b) {
    case BodyKind::None:
      return "no body";
    case BodyKind::Static:
      return "static";
    case BodyKind::Kinematic:
      return "kinematic";
    case BodyKind::Dynamic:
      return "dynamic";
  }
  return "?";
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    FrameLoop::reset();
    CollisionMatrix::reset();
    test_support::loadEmptyScene("Physics");
  }
  void TearDown() override {
    SceneManager::reset();
    CollisionMatrix::reset();
  }

  Scene& scene() { return SceneManager::activeScene(); }
  PhysicsWorld& world() { return PhysicsWorld::of(scene()); }

  /// An object at `pos` with an optional body, a box collider of `size` and a ContactLog.
  GameObject& box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, BodyKind body = BodyKind::None,
                  bool trigger = false, int layer = 0) {
    auto& o = scene().createObject(name);
    o.layer = layer;
    o.transform().setPosition(pos);
    if (body != BodyKind::None)
      o.addComponent<Body>(body == BodyKind::Static      ? BodyType::Static
                           : body == BodyKind::Kinematic ? BodyType::Kinematic
                                                         : BodyType::Dynamic);
    auto& c = o.addComponent<BoxCollider>(size);
    c.isTrigger = trigger;
    o.addComponent<ContactLog>();
    return o;
  }

  static ContactLog& log(GameObject& o) { return *o.getComponent<ContactLog>(); }
  static Body& body(GameObject& o) { return *o.getComponent<Body>(); }

  /// Runs `n` frames of exactly one physics step each.
  static void steps(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::runFrame(0.02f);
  }
};

}  // namespace engine::testing
