// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the physics world: the records that tie colliders and rigid bodies to Box2D,
// the helpers the step, the trigger pass and the queries share, and PhysicsWorld::Impl.
// Private to src/engine/physics: PhysicsWorld.cpp keeps Box2D in step with the scene and
// runs the step, PhysicsTriggers.cpp finds trigger pairs and delivers the contact calls,
// PhysicsQueries.cpp answers casts and overlap tests.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/FixtureGrid.h"

namespace engine {

class GameObject;
class Body;

namespace detail {

struct BodyRecord;

struct FixturePart {
  Collider::LocalBox box;
  b2Fixture* fixture = nullptr;
  /// Where the fixture is in the world's FixtureGrid.
  Footprint at;
};

// Ids of the records a change touched since the last sync, each listed once: a sync
// brings only these up to date, in id order, so its cost follows what changed and not the
// size of the level.
struct DirtyList {
  std::vector<std::uint32_t> ids;
  /// Takes the ids listed so far, lowest first.
  std::vector<std::uint32_t> take() {
    std::vector<std::uint32_t> out = std::move(ids);
    ids.clear();
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A record listed on its DirtyList by its transform (or a parent's, or its object's layer)
// changing, or by the world when anything else it was built from did.
struct WatchedRecord : TransformWatcher {
  std::uint32_t id = 0;
  bool dirty = false;
  DirtyList* dirtyList = nullptr;
  Transform* watched = nullptr;

  void markDirty() {
    if (dirty) return;
    dirty = true;
    dirtyList->ids.push_back(id);
  }
  void transformChanged() override { markDirty(); }
  void watch(Transform& t, DirtyList& list) {
    dirtyList = &list;
    watched = &t;
    t.addWatcher(*this);
  }
  void unwatch() {
    if (watched) watched->removeWatcher(*this);
    watched = nullptr;
  }
};

// What the world knows about one collider taking part: where its fixtures are
// and the state they were built from, so that only real changes touch Box2D.
struct ColliderRecord final : WatchedRecord {
  Collider* collider = nullptr;
  BodyRecord* attached = nullptr;  // the rigid body it moves with, or null
  b2Body* body = nullptr;          // the body carrying its fixtures
  b2Body* ownBody = nullptr;       // its own static body when it has no rigid body
  std::vector<FixturePart> parts;  // sorted by box key
  std::uint64_t seenTransform = ~0ull;
  std::uint64_t seenShape = ~0ull;
  std::uint64_t seenBodies = ~0ull;
  b2Transform pose;  // collider's object space inside the body's space
  Vec2 scale{1.0f, 1.0f};
  int layer = 0;
  bool trigger = false;
  bool built = false;
};

// `id` counts bodies in creation order.
struct BodyRecord final : WatchedRecord {
  Body* rb = nullptr;
  b2Body* body = nullptr;
  std::uint64_t seenTransform = ~0ull;
  /// Where the body was when its colliders were last put in the grid.
  b2Transform placed{b2Vec2(NAN, NAN), b2Rot(0.0f)};
  std::vector<ColliderRecord*> colliders;
};

inline constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;
inline constexpr float kMinHalfSize = 0.001f;
inline constexpr float kPoseTolerance = 1e-5f;
// A cast longer than this is cut to it, so an "endless" cast stays a finite query.
inline constexpr float kMaxCastDistance = 1.0e5f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * kRadPerDeg;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

inline ColliderRecord* recordOf(b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
}

inline bool bothStatic(const b2Body* a, const b2Body* b) {
  return a->GetType() == b2_staticBody && b->GetType() == b2_staticBody;
}

inline bool inMask(std::uint32_t mask, int layer) { return (mask >> layer) & 1u; }

inline bool near(const b2Transform& a, const b2Transform& b) {
  return std::abs(a.p.x - b.p.x) <= kPoseTolerance && std::abs(a.p.y - b.p.y) <= kPoseTolerance &&
         std::abs(a.q.s - b.q.s) <= kPoseTolerance && std::abs(a.q.c - b.q.c) <= kPoseTolerance;
}

inline b2PolygonShape makeBox(Vec2 size, Vec2 center = {}, float angleRad = 0.0f) {
  b2PolygonShape shape;
  shape.SetAsBox(std::max(std::abs(size.x) * 0.5f, kMinHalfSize),
                 std::max(std::abs(size.y) * 0.5f, kMinHalfSize), toB2(center), angleRad);
  return shape;
}

// QueryAABB with a lambda.
template <class F>
struct QueryAdapter final : b2QueryCallback {
  explicit QueryAdapter(F& f) : fn(f) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
  F& fn;
};
template <class F>
inline void queryAabb(b2World& world, const b2AABB& box, F&& fn) {
  QueryAdapter<std::remove_reference_t<F>> adapter(fn);
  world.QueryAABB(&adapter, box);
}

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct ContactEvent {
  EventKind kind;
  Collider* a;
  Collider* b;
  std::uint32_t idA;
  std::uint32_t idB;
};

struct TriggerPair {
  std::uint64_t key;
  ColliderRecord* a;  // lower id
  ColliderRecord* b;
};

}  // namespace detail

struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener {
  using BodyRecord = detail::BodyRecord;
  using ColliderRecord = detail::ColliderRecord;
  using ContactEvent = detail::ContactEvent;
  using EventKind = detail::EventKind;
  using TriggerPair = detail::TriggerPair;

  Impl(Scene& s, PhysicsWorld& o);
  ~Impl() override;

  Scene& scene;
  PhysicsWorld& owner;
  b2World world{b2Vec2(0.0f, 0.0f)};
  // Sorted by id (ids only grow), so every pass runs in a stable order.
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // in creation order
  std::uint32_t nextId = 1;
  std::uint32_t nextBodyId = 1;
  detail::DirtyList dirtyColliders;
  detail::DirtyList dirtyBodies;
  std::uint64_t bodiesRevision = 0;
  std::uint64_t seenMatrix = ~0ull;
  std::uint64_t seenHierarchy = ~0ull;  // GameObject::hierarchyRevision at the last live check
  std::array<std::uint32_t, 32> triggerOnly{};
  // The colliders that may report as triggers (a trigger, or on a layer some pair of which
  // is trigger-only), in id order; listed again when a collider comes, goes or changes
  // layer or trigger flag, or the matrix changes.
  std::vector<ColliderRecord*> triggerSides;
  std::uint64_t triggerSidesRevision = 0;
  std::uint64_t seenTriggerSides = ~0ull;
  // Every fixture by the cells its box covers: the trigger pass's look for partners, and
  // the candidates of every cast and overlap test (Box2D's tree when `queryIndex` says so).
  detail::FixtureGrid grid;
  PhysicsWorld::QueryIndex queryIndex = PhysicsWorld::QueryIndex::Grid;
  std::vector<TriggerPair> pairs;  // overlapping trigger pairs, sorted by key
  std::vector<TriggerPair> nextPairs;
  std::unordered_map<std::uint64_t, int> solidTouching;  // fixture contacts per collider pair
  std::vector<std::uint64_t> solidBegins;
  std::vector<ContactEvent> pending;
  bool dispatching = false;
  bool stepping = false;  // fixedStep is running, its contact calls included
  std::vector<Collider::LocalBox> scratch;

  // --- Box2D callbacks: run inside Step; they only read and buffer (PhysicsWorld.cpp). ---
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold*) override;
  void EndContact(b2Contact* contact) override;
  bool isCoveredFace(b2Fixture& box, b2Fixture& mover, b2Vec2 outward);

  // --- Fixtures and keeping Box2D in step with the scene (PhysicsWorld.cpp) ---
  void createPart(ColliderRecord& r, const Collider::LocalBox& box);
  void destroyPart(ColliderRecord& r, detail::FixturePart& part);
  void destroyParts(ColliderRecord& r);
  /// Brings the grid in step with where the record's fixtures are now.
  void placeParts(ColliderRecord& r);
  void placeParts(BodyRecord& b);
  void rebuildAll(ColliderRecord& r);
  void rebuildChanged(ColliderRecord& r);
  void refilter(ColliderRecord& r);
  BodyRecord* bodyFor(const Collider& c);
  void detachFromBody(ColliderRecord& r);
  void updateCollider(ColliderRecord& r);
  void teleportBodies();
  void updateChangedColliders();
  /// Lists every collider at or below `object` (a body came there).
  void markDirtyBelow(GameObject& object);
  void applyMatrix();
  void sync(bool forStep);

  // --- Registration (PhysicsWorld.cpp) ---
  void addCollider(Collider& c);
  void removeRecord(ColliderRecord& r, bool tellPartners);
  void addBody(Body& rb);
  void removeBody(Body& rb);
  std::vector<std::unique_ptr<ColliderRecord>>::iterator lowerBound(std::uint32_t id);
  ColliderRecord* findRecord(std::uint32_t id);
  BodyRecord* findBody(std::uint32_t id);

  // --- The step (PhysicsWorld.cpp) ---
  void step(float dt);
  void writeBack();

  // --- Trigger pairs and the contact calls (PhysicsTriggers.cpp) ---
  bool reportsAsTrigger(const ColliderRecord& a, const ColliderRecord& b) const;
  void listTriggerSides();
  void triggerPass();
  void queueCollisions();
  static void notifyObject(GameObject& o, Collider& other, EventKind kind);
  static void tell(Collider& self, Collider& other, EventKind kind);
  bool stillThere(Collider* c, std::uint32_t id);
  void dispatch();

  // --- Queries (PhysicsQueries.cpp) ---
  /// Calls fn(fixture) for every fixture that may touch `box`, each once, in no particular
  /// order: so every query keeps to answers that do not depend on the order.
  template <class F>
  void forEachCandidate(const b2AABB& box, F&& fn) {
    if (queryIndex == PhysicsWorld::QueryIndex::Tree) {
      detail::queryAabb(world, box, [&](b2Fixture* f) {
        fn(f);
        return true;
      });
      return;
    }
    // Box2D counts shapes closer than their skins (0.01 each) as touching, so a fixture
    // whose box stops just short of the query's, in the next cell, may still be a hit.
    constexpr float kReach = 0.05f;
    grid.forEachNear(b2AABB{box.lowerBound - b2Vec2(kReach, kReach), box.upperBound + b2Vec2(kReach, kReach)},
                     fn);
  }
  bool passes(const ColliderRecord& r, std::uint32_t mask, bool hitTriggers, const Collider* ignore) const;
  // Colliders (lowest id first) whose shapes overlap `shape` at `xf`, skipping `self`.
  std::vector<ColliderRecord*> overlapping(const b2Shape& shape, const b2Transform& xf,
                                           const ColliderRecord* self, const ContactFilter& filter);
  // The collider containing `p` that passes the query's filter; of several, the oldest, so the
  // answer does not depend on Box2D's tree order.
  ColliderRecord* colliderAt(b2Vec2 p, std::uint32_t layerMask, bool hitTriggers, const Collider* ignore);
  static int fill(std::vector<ColliderRecord*>& found, std::span<Collider*> results);
};

}  // namespace engine
