#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace detail {

struct BodyRecord;

struct FixturePart {
  Collider::LocalBox box;
  b2Fixture* fixture = nullptr;
};

// What the world knows about one collider taking part: where its fixtures are
// and the state they were built from, so that only real changes touch Box2D.
struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint32_t id = 0;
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

struct BodyRecord {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  std::uint64_t seenTransform = ~0ull;
  std::vector<ColliderRecord*> colliders;
};

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kDegPerRad = 180.0f / std::numbers::pi_v<float>;
constexpr float kMinHalfSize = 0.001f;
constexpr float kPoseTolerance = 1e-5f;
// A cast longer than this is cut to it, so an "endless" cast stays a finite query.
constexpr float kMaxCastDistance = 1.0e5f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

Vec2 rotate(Vec2 v, float degrees) {
  if (degrees == 0.0f) return v;
  float r = degrees * kRadPerDeg;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

ColliderRecord* recordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

bool bothStatic(const b2Body* a, const b2Body* b) {
  return a->GetType() == b2_staticBody && b->GetType() == b2_staticBody;
}

bool inMask(std::uint32_t mask, int layer) { return (mask >> layer) & 1u; }

bool near(const b2Transform& a, const b2Transform& b) {
  return std::abs(a.p.x - b.p.x) <= kPoseTolerance && std::abs(a.p.y - b.p.y) <= kPoseTolerance &&
         std::abs(a.q.s - b.q.s) <= kPoseTolerance && std::abs(a.q.c - b.q.c) <= kPoseTolerance;
}

b2PolygonShape makeBox(Vec2 size, Vec2 center = {}, float angleRad = 0.0f) {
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
void queryAabb(b2World& world, const b2AABB& box, F&& fn) {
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

}  // namespace

struct PhysicsWorld::Impl final : b2ContactFilter, b2ContactListener {
  explicit Impl(Scene& s, PhysicsWorld& o) : scene(s), owner(o) {
    world.SetAllowSleeping(false);
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  ~Impl() override {
    // Whatever is still registered outlives us: make it forget this world.
    for (auto& r : colliders) {
      r->collider->record_.get() = nullptr;
      r->collider->world_.get() = nullptr;
    }
    for (auto& b : bodies) {
      b->rb->record_.get() = nullptr;
      b->rb->world_.get() = nullptr;
      b->rb->body_.get() = nullptr;
    }
  }

  Scene& scene;
  PhysicsWorld& owner;
  b2World world{b2Vec2(0.0f, 0.0f)};
  // Sorted by id (ids only grow), so every pass runs in a stable order.
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;  // in creation order
  std::uint32_t nextId = 1;
  std::uint64_t bodiesRevision = 0;
  std::uint64_t seenMatrix = ~0ull;
  std::array<std::uint32_t, 32> triggerOnly{};
  std::vector<TriggerPair> pairs;  // overlapping trigger pairs, sorted by key
  std::vector<TriggerPair> nextPairs;
  std::unordered_map<std::uint64_t, int> solidTouching;  // fixture contacts per collider pair
  std::vector<std::uint64_t> solidBegins;
  std::vector<ContactEvent> pending;
  bool dispatching = false;
  std::vector<Collider::LocalBox> scratch;

  // --- Box2D callbacks: run inside Step; they only read and buffer. ---

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;  // triggers are our own pass's business
    return CollisionMatrix::collision(recordOf(a)->layer, recordOf(b)->layer) == CollisionMode::Collide;
  }

  void BeginContact(b2Contact* contact) override {
    auto key = pairKey(recordOf(contact->GetFixtureA())->id, recordOf(contact->GetFixtureB())->id);
    if (++solidTouching[key] == 1) solidBegins.push_back(key);
  }

  // Box2D collides each box on its own, so a body sliding along a row of boxes
  // (tile cells, blocks side by side) can catch on the inner face of the next box
  // at a seam. A solid contact whose normal comes out of a static box's face that
  // is covered by another solid static box is such a ghost: it is switched off
  // for this step. The real contact with the box underneath still holds.
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);  // normal points from A to B
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (isCoveredFace(*a, *b, wm.normal) || isCoveredFace(*b, *a, -wm.normal)) contact->SetEnabled(false);
  }

  bool isCoveredFace(b2Fixture& box, b2Fixture& mover, b2Vec2 outward) {
    b2Body* body = box.GetBody();
    if (body->GetType() != b2_staticBody || box.GetType() != b2Shape::e_polygon || body->GetAngle() != 0.0f)
      return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(*box.GetShape());
    if (polygon.m_count != 4 ||
        (std::abs(polygon.m_normals[0].x) > 1e-4f && std::abs(polygon.m_normals[0].y) > 1e-4f))
      return false;  // only upright boxes
    int axis;
    if (std::abs(outward.x) > 0.999f)
      axis = 0;
    else if (std::abs(outward.y) > 0.999f)
      axis = 1;
    else
      return false;
    float sign = (axis == 0 ? outward.x : outward.y) > 0.0f ? 1.0f : -1.0f;
    b2AABB aabb;
    polygon.ComputeAABB(&aabb, body->GetTransform(), 0);
    const float skin = polygon.m_radius;
    b2Vec2 probe = aabb.GetCenter();
    float reach = (axis == 0 ? aabb.GetExtents().x : aabb.GetExtents().y) + skin;  // just past the face
    (axis == 0 ? probe.x : probe.y) += sign * reach;
    const int moverLayer = recordOf(&mover)->layer;
    bool covered = false;
    b2AABB at{probe - b2Vec2(1e-4f, 1e-4f), probe + b2Vec2(1e-4f, 1e-4f)};
    queryAabb(world, at, [&](b2Fixture* f) {
      if (f == &box || f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return true;
      if (CollisionMatrix::collision(moverLayer, recordOf(f)->layer) != CollisionMode::Collide) return true;
      if (f->TestPoint(probe)) covered = true;
      return !covered;
    });
    return covered;
  }

  void EndContact(b2Contact* contact) override {
    auto key = pairKey(recordOf(contact->GetFixtureA())->id, recordOf(contact->GetFixtureB())->id);
    auto it = solidTouching.find(key);
    if (it != solidTouching.end() && --it->second <= 0) solidTouching.erase(it);
  }

  // --- Fixtures ---

  void createPart(ColliderRecord& r, const Collider::LocalBox& box) {
    Vec2 c{box.center.x * r.scale.x, box.center.y * r.scale.y};
    Vec2 size{box.halfSize.x * 2.0f * r.scale.x, box.halfSize.y * 2.0f * r.scale.y};
    b2PolygonShape shape = makeBox(size, fromB2(b2Mul(r.pose, toB2(c))), r.pose.q.GetAngle());
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    // No friction: movers slide along walls instead of dragging on them.
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.isSensor = r.trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    r.parts.push_back({box, r.body->CreateFixture(&def)});
  }

  void destroyParts(ColliderRecord& r) {
    for (auto& p : r.parts) r.body->DestroyFixture(p.fixture);
    r.parts.clear();
  }

  void rebuildAll(ColliderRecord& r) {
    destroyParts(r);
    scratch.clear();
    r.collider->collectBoxes(scratch);
    std::sort(scratch.begin(), scratch.end(), [](auto& x, auto& y) { return x.key < y.key; });
    r.parts.reserve(scratch.size());
    for (auto& box : scratch) createPart(r, box);
  }

  // Only boxes whose key or geometry changed are touched, so the other boxes keep
  // their contacts (a tile map losing one cell).
  void rebuildChanged(ColliderRecord& r) {
    scratch.clear();
    r.collider->collectBoxes(scratch);
    std::sort(scratch.begin(), scratch.end(), [](auto& x, auto& y) { return x.key < y.key; });
    std::vector<detail::FixturePart> old = std::move(r.parts);
    r.parts.clear();
    r.parts.reserve(scratch.size());
    std::size_t i = 0, j = 0;
    while (i < old.size() || j < scratch.size()) {
      if (j == scratch.size() || (i < old.size() && old[i].box.key < scratch[j].key)) {
        r.body->DestroyFixture(old[i++].fixture);
      } else if (i == old.size() || scratch[j].key < old[i].box.key) {
        createPart(r, scratch[j++]);
      } else {
        if (old[i].box == scratch[j]) {
          r.parts.push_back(old[i]);
        } else {
          r.body->DestroyFixture(old[i].fixture);
          createPart(r, scratch[j]);
        }
        ++i;
        ++j;
      }
    }
  }

  void refilter(ColliderRecord& r) {
    for (auto& p : r.parts) p.fixture->Refilter();
  }

  // --- Keeping Box2D in step with the scene ---

  BodyRecord* bodyFor(const Collider& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? *rb->record_ : nullptr;
  }

  void detachFromBody(ColliderRecord& r) {
    destroyParts(r);
    if (r.attached) std::erase(r.attached->colliders, &r);
    r.attached = nullptr;
    r.body = nullptr;
  }

  void updateCollider(ColliderRecord& r) {
    Collider& c = *r.collider;
    GameObject& go = c.gameObject();
    Transform& t = go.transform();
    const std::uint64_t tv = t.version();
    const std::uint64_t sv = c.shapeRevision();
    bool needRefilter = false;
    if (int layer = c.layer(); layer != r.layer) {
      r.layer = layer;
      needRefilter = true;
    }
    if (c.isTrigger != r.trigger) {
      r.trigger = c.isTrigger;
      for (auto& p : r.parts) p.fixture->SetSensor(r.trigger);
      needRefilter = true;
    }
    if (r.built && tv == r.seenTransform && sv == r.seenShape && bodiesRevision == r.seenBodies) {
      if (needRefilter) refilter(r);
      return;
    }

    BodyRecord* want = bodyFor(c);
    bool fresh = !r.built || want != r.attached || (!want && !r.ownBody);
    if (fresh) {
      detachFromBody(r);
      if (want) {
        if (r.ownBody) {
          world.DestroyBody(r.ownBody);
          r.ownBody = nullptr;
        }
        r.attached = want;
        r.body = want->body;
        want->colliders.push_back(&r);
      } else {
        if (!r.ownBody) {
          b2BodyDef def;
          def.type = b2_staticBody;
          def.position = toB2(t.position());
          def.angle = t.rotation() * kRadPerDeg;
          r.ownBody = world.CreateBody(&def);
        }
        r.body = r.ownBody;
      }
    }

    b2Transform pose;
    pose.SetIdentity();
    if (want) {
      GameObject& bodyObject = want->rb->gameObject();
      if (&bodyObject != &go) {
        const Transform& bt = bodyObject.transform();
        float bodyRotation = bt.rotation();
        pose.Set(toB2(rotate(t.position() - bt.position(), -bodyRotation)),
                 (t.rotation() - bodyRotation) * kRadPerDeg);
      }
    } else if (tv != r.seenTransform || fresh) {
      r.ownBody->SetTransform(toB2(t.position()), t.rotation() * kRadPerDeg);
    }
    Vec2 scale = t.lossyScale();
    bool poseChanged = !near(pose, r.pose) || scale != r.scale;
    r.pose = pose;
    r.scale = scale;
    if (fresh || poseChanged) {
      rebuildAll(r);
    } else if (sv != r.seenShape) {
      rebuildChanged(r);
      if (needRefilter) refilter(r);
    } else if (needRefilter) {
      refilter(r);
    }
    r.built = true;
    r.seenTransform = tv;
    r.seenShape = sv;
    r.seenBodies = bodiesRevision;
  }

  void teleportBodies() {
    for (auto& b : bodies) {
      Transform& t = b->rb->transform();
      std::uint64_t tv = t.version();
      if (tv == b->seenTransform) continue;
      b->body->SetTransform(toB2(t.position()), t.rotation() * kRadPerDeg);
      b->body->SetAwake(true);
      b->seenTransform = tv;
    }
  }

  void applyMatrix() {
    std::uint64_t v = CollisionMatrix::version();
    if (v == seenMatrix) return;
    seenMatrix = v;
    for (int i = 0; i < 32; ++i)
      triggerOnly[static_cast<std::size_t>(i)] = CollisionMatrix::triggerOnlyMask(i);
    for (auto& r : colliders) refilter(*r);
  }

  void sync(bool forStep) {
    applyMatrix();
    if (forStep) {
      std::vector<ColliderRecord*> leaving;
      for (auto& r : colliders)
        if (!r->collider->isLive()) leaving.push_back(r.get());
      for (auto* r : leaving) removeRecord(*r, true);
    }
    teleportBodies();
    for (auto& r : colliders) updateCollider(*r);
  }

  // --- Registration ---

  void addCollider(Collider& c) {
    if (*c.record_) return;
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->id = nextId++;
    r->layer = c.layer();
    r->trigger = c.isTrigger;
    r->pose.SetIdentity();
    c.record_.get() = r.get();
    c.world_.get() = &owner;
    colliders.push_back(std::move(r));
  }

  void removeRecord(ColliderRecord& r, bool tellPartners) {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->a == &r || it->b == &r) {
        if (tellPartners)
          pending.push_back({EventKind::TriggerExit, it->a->collider, it->b->collider, it->a->id, it->b->id});
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    if (r.body) detachFromBody(r);  // EndContact keeps the solid counts right
    if (r.ownBody) world.DestroyBody(r.ownBody);
    r.collider->record_.get() = nullptr;
    r.collider->world_.get() = nullptr;
    auto it = lowerBound(r.id);
    if (it != colliders.end() && it->get() == &r) colliders.erase(it);
  }

  void addBody(Rigidbody2D& rb) {
    if (*rb.record_) return;
    Transform& t = rb.transform();
    auto b = std::make_unique<BodyRecord>();
    b2BodyDef def;
    switch (rb.bodyType_) {
      case BodyType::Dynamic:
        def.type = b2_dynamicBody;
        break;
      case BodyType::Kinematic:
        def.type = b2_kinematicBody;
        break;
      case BodyType::Static:
        def.type = b2_staticBody;
        break;
    }
    def.position = toB2(t.position());
    def.angle = t.rotation() * kRadPerDeg;
    def.linearVelocity = toB2(*rb.pendingVelocity_);
    def.angularVelocity = *rb.pendingAngularVelocity_ * kRadPerDeg;
    def.fixedRotation = rb.freezeRotation_;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(b.get());
    b->rb = &rb;
    b->body = world.CreateBody(&def);
    b->seenTransform = t.version();
    rb.body_.get() = b->body;
    rb.record_.get() = b.get();
    rb.world_.get() = &owner;
    bodies.push_back(std::move(b));
    ++bodiesRevision;
  }

  void removeBody(Rigidbody2D& rb) {
    BodyRecord* b = *rb.record_;
    if (!b) return;
    // Its colliders fall back to static bodies of their own on the next update.
    for (auto* r : std::vector(b->colliders)) {
      detachFromBody(*r);
      r->built = false;
    }
    b2Vec2 v = b->body->GetLinearVelocity();
    *rb.pendingVelocity_ = fromB2(v);
    *rb.pendingAngularVelocity_ = b->body->GetAngularVelocity() * kDegPerRad;
    world.DestroyBody(b->body);
    rb.body_.get() = nullptr;
    rb.record_.get() = nullptr;
    rb.world_.get() = nullptr;
    std::erase_if(bodies, [&](auto& p) { return p.get() == b; });
    ++bodiesRevision;
  }

  // --- The step ---

  void step(float dt) {
    sync(true);
    struct Move {
      BodyRecord* b;
      b2Vec2 saved;
    };
    std::vector<Move> moves;
    for (auto& b : bodies) {
      Rigidbody2D& rb = *b->rb;
      if (!*rb.hasMoveTarget_) continue;
      *rb.hasMoveTarget_ = false;
      b2Vec2 target = toB2(*rb.moveTarget_);
      if (b->body->GetType() == b2_staticBody || dt <= 0.0f) {
        b->body->SetTransform(target, b->body->GetAngle());
        continue;
      }
      moves.push_back({b.get(), b->body->GetLinearVelocity()});
      b->body->SetLinearVelocity((1.0f / dt) * (target - b->body->GetPosition()));
    }
    world.Step(dt, 8, 3);
    for (auto& m : moves) m.b->body->SetLinearVelocity(m.saved);
    writeBack();
    triggerPass();
    queueCollisions();
    dispatch();
  }

  void writeBack() {
    for (auto& b : bodies) {
      Transform& t = b->rb->transform();
      Vec2 p = fromB2(b->body->GetPosition());
      if (p != t.position()) t.setPosition(p);
      if (b->body->GetType() != b2_staticBody && !b->body->IsFixedRotation()) {
        float degrees = b->body->GetAngle() * kDegPerRad;
        if (degrees != t.rotation()) t.setRotation(degrees);
      }
      b->seenTransform = t.version();
    }
  }

  // A pair reports as a trigger when it meets at all, one side is a trigger or the
  // matrix says TriggerOnly, the two are on different bodies and not both static.
  bool reportsAsTrigger(const ColliderRecord& a, const ColliderRecord& b) const {
    if (&a == &b || a.body == b.body || bothStatic(a.body, b.body)) return false;
    CollisionMode mode = CollisionMatrix::collision(a.layer, b.layer);
    if (mode == CollisionMode::Ignore) return false;
    return a.trigger || b.trigger || mode == CollisionMode::TriggerOnly;
  }

  void triggerPass() {
    nextPairs.clear();
    for (auto& rp : colliders) {
      ColliderRecord& r = *rp;
      if (!r.trigger && triggerOnly[static_cast<std::size_t>(r.layer)] == 0) continue;
      const b2Transform& xf = r.body->GetTransform();
      for (auto& part : r.parts) {
        const b2Shape* shape = part.fixture->GetShape();
        b2AABB box;
        shape->ComputeAABB(&box, xf, 0);
        queryAabb(world, box, [&](b2Fixture* f) {
          ColliderRecord* o = recordOf(f);
          if (!reportsAsTrigger(r, *o)) return true;
          if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, o->body->GetTransform())) {
            ColliderRecord* lo = r.id < o->id ? &r : o;
            ColliderRecord* hi = r.id < o->id ? o : &r;
            nextPairs.push_back({pairKey(lo->id, hi->id), lo, hi});
          }
          return true;
        });
      }
    }
    std::sort(nextPairs.begin(), nextPairs.end(), [](auto& x, auto& y) { return x.key < y.key; });
    nextPairs.erase(
        std::unique(nextPairs.begin(), nextPairs.end(), [](auto& x, auto& y) { return x.key == y.key; }),
        nextPairs.end());
    std::size_t i = 0, j = 0;
    auto emit = [&](EventKind kind, const TriggerPair& p) {
      pending.push_back({kind, p.a->collider, p.b->collider, p.a->id, p.b->id});
    };
    while (i < pairs.size() || j < nextPairs.size()) {
      if (j == nextPairs.size() || (i < pairs.size() && pairs[i].key < nextPairs[j].key)) {
        emit(EventKind::TriggerExit, pairs[i++]);
      } else if (i == pairs.size() || nextPairs[j].key < pairs[i].key) {
        emit(EventKind::TriggerEnter, nextPairs[j++]);
      } else {
        emit(EventKind::TriggerStay, nextPairs[j]);
        ++i;
        ++j;
      }
    }
    std::swap(pairs, nextPairs);
  }

  std::vector<std::unique_ptr<ColliderRecord>>::iterator lowerBound(std::uint32_t id) {
    return std::lower_bound(colliders.begin(), colliders.end(), id,
                            [](auto& r, std::uint32_t v) { return r->id < v; });
  }

  ColliderRecord* findRecord(std::uint32_t id) {
    auto it = lowerBound(id);
    return (it != colliders.end() && (*it)->id == id) ? it->get() : nullptr;
  }

  void queueCollisions() {
    for (std::uint64_t key : solidBegins) {
      auto* a = findRecord(static_cast<std::uint32_t>(key >> 32));
      auto* b = findRecord(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
      if (a && b) pending.push_back({EventKind::CollisionEnter, a->collider, b->collider, a->id, b->id});
    }
    solidBegins.clear();
  }

  // --- Calls ---

  static void notifyObject(GameObject& o, Collider& other, EventKind kind) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    for (Component* c : o.getComponents<Component>()) {
      switch (kind) {
        case EventKind::TriggerEnter:
          c->onTriggerEnter2D(other);
          break;
        case EventKind::TriggerStay:
          c->onTriggerStay2D(other);
          break;
        case EventKind::TriggerExit:
          c->onTriggerExit2D(other);
          break;
        case EventKind::CollisionEnter:
          c->onCollisionEnter2D(other);
          break;
      }
    }
  }

  static void tell(Collider& self, Collider& other, EventKind kind) {
    GameObject& o = self.gameObject();
    notifyObject(o, other, kind);
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &o)
      notifyObject(rb->gameObject(), other, kind);
  }

  bool stillThere(Collider* c, std::uint32_t id) {
    auto* r = findRecord(id);
    return r && r->collider == c && c->isLive();
  }

  void dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Calls may add more (exits of colliders they disable): go on until none is left.
    for (std::size_t i = 0; i < pending.size(); ++i) {
      ContactEvent e = pending[i];
      if (e.kind != EventKind::TriggerExit && (!stillThere(e.a, e.idA) || !stillThere(e.b, e.idB))) continue;
      tell(*e.a, *e.b, e.kind);
      tell(*e.b, *e.a, e.kind);
    }
    pending.clear();
    dispatching = false;
  }

  // --- Queries ---

  bool passes(const ColliderRecord& r, std::uint32_t mask, bool hitTriggers, const Collider* ignore) const {
    return r.collider != ignore && inMask(mask, r.layer) && (hitTriggers || !r.trigger) &&
           r.collider->isLive();
  }

  // Colliders (lowest id first) whose shapes overlap `shape` at `xf`, skipping `self`.
  std::vector<ColliderRecord*> overlapping(const b2Shape& shape, const b2Transform& xf,
                                           const ColliderRecord* self, const ContactFilter2D& filter) {
    std::vector<ColliderRecord*> found;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    queryAabb(world, box, [&](b2Fixture* f) {
      ColliderRecord* o = recordOf(f);
      if (self && (o == self || o->body == self->body)) return true;
      if (!filter.passes(o->layer, o->trigger) || !o->collider->isLive()) return true;
      if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, o->body->GetTransform())) found.push_back(o);
      return true;
    });
    return found;
  }

  // The collider containing `p` that passes the query's filter; of several, the oldest, so the
  // answer does not depend on Box2D's tree order.
  ColliderRecord* colliderAt(b2Vec2 p, std::uint32_t layerMask, bool hitTriggers, const Collider* ignore) {
    ColliderRecord* best = nullptr;
    b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
    queryAabb(world, box, [&](b2Fixture* f) {
      ColliderRecord* o = recordOf(f);
      if (passes(*o, layerMask, hitTriggers, ignore) && f->TestPoint(p) && (!best || o->id < best->id))
        best = o;
      return true;
    });
    return best;
  }

  static int fill(std::vector<ColliderRecord*>& found, std::span<Collider*> results) {
    std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::size_t n = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = found[i]->collider;
    return static_cast<int>(n);
  }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.service<PhysicsWorld>(); }
Scene& PhysicsWorld::scene() const { return impl_->scene; }

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

void PhysicsWorld::objectRemoved(GameObject& object) {
  // Normally the components' onDisable has already taken them out; this catches
  // any that never got one.
  for (auto& c : object.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && *col->record_) removeCollider(*col);
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && *rb->record_) removeBody(*rb);
  }
}

void PhysicsWorld::syncTransforms() { impl_->sync(false); }

void PhysicsWorld::addCollider(Collider& c) { impl_->addCollider(c); }

void PhysicsWorld::removeCollider(Collider& c) {
  if (ColliderRecord* r = *c.record_) {
    impl_->removeRecord(*r, true);
    impl_->dispatch();
  }
}

void PhysicsWorld::forgetCollider(Collider& c) {
  if (ColliderRecord* r = *c.record_) impl_->removeRecord(*r, false);
}

void PhysicsWorld::addBody(Rigidbody2D& rb) { impl_->addBody(rb); }
void PhysicsWorld::removeBody(Rigidbody2D& rb) { impl_->removeBody(rb); }
void PhysicsWorld::forgetBody(Rigidbody2D& rb) { impl_->removeBody(rb); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

std::optional<RaycastHit2D> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                  float distance, std::uint32_t layerMask,
                                                  const Collider* ignore, bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  Vec2 dir = direction.normalized();
  distance = std::clamp(std::isfinite(distance) ? distance : kMaxCastDistance, 0.0f, kMaxCastDistance);
  if (dir == Vec2{}) distance = 0.0f;
  b2PolygonShape box = makeBox(size);
  b2Transform start(toB2(origin), b2Rot(angleDegrees * kRadPerDeg));
  b2Vec2 translation = toB2(dir * distance);
  b2AABB area, end;
  box.ComputeAABB(&area, start, 0);
  box.ComputeAABB(&end, b2Transform(start.p + translation, start.q), 0);
  area.Combine(end);

  std::optional<RaycastHit2D> best;
  std::uint32_t bestId = 0;
  auto offer = [&](RaycastHit2D hit, std::uint32_t id) {
    if (!best || hit.distance < best->distance || (hit.distance == best->distance && id < bestId)) {
      best = hit;
      bestId = id;
    }
  };
  queryAabb(w.world, area, [&](b2Fixture* f) {
    ColliderRecord* o = recordOf(f);
    if (!w.passes(*o, layerMask, hitTriggers, ignore)) return true;
    const b2Transform& xf = o->body->GetTransform();
    if (b2TestOverlap(&box, 0, f->GetShape(), 0, start, xf)) {
      offer({o->collider, origin, -dir, 0.0f, 0.0f}, o->id);
      return true;
    }
    if (distance <= 0.0f) return true;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&box, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in) && out.lambda <= 1.0f) {
      Vec2 normal = fromB2(out.normal).normalized();
      if (normal.x * dir.x + normal.y * dir.y > 0.0f) normal = -normal;
      offer({o->collider, fromB2(out.point), normal, out.lambda * distance, out.lambda}, o->id);
    }
    return true;
  });
  return best;
}

namespace {
struct RayAdapter final : b2RayCastCallback {
  std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};
}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                  std::uint32_t layerMask, const Collider* ignore,
                                                  bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  Vec2 dir = direction.normalized();
  distance = std::clamp(std::isfinite(distance) ? distance : kMaxCastDistance, 0.0f, kMaxCastDistance);
  // A ray that starts inside a collider hits it at once (Box2D would pass it by).
  const b2Vec2 p = toB2(origin);
  if (ColliderRecord* inside = w.colliderAt(p, layerMask, hitTriggers, ignore))
    return RaycastHit2D{inside->collider, origin, -dir, 0.0f, 0.0f};
  if (dir == Vec2{} || distance <= 0.0f) return std::nullopt;

  std::optional<RaycastHit2D> best;
  RayAdapter adapter;
  adapter.fn = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
    ColliderRecord* o = recordOf(f);
    if (!w.passes(*o, layerMask, hitTriggers, ignore)) return -1.0f;  // look past it
    best = RaycastHit2D{o->collider, fromB2(point), fromB2(normal), fraction * distance, fraction};
    return fraction;  // only nearer hits from now on
  };
  w.world.RayCast(&adapter, p, toB2(origin + dir * distance));
  return best;
}

int PhysicsWorld::overlapCollider(const Collider& collider, const ContactFilter2D& filter,
                                  std::span<Collider*> results) {
  Impl& w = *impl_;
  w.sync(false);
  ColliderRecord* self = *collider.record_;
  if (!self || *collider.world_ != this || !collider.isLive()) return 0;
  std::vector<ColliderRecord*> found;
  const b2Transform& xf = self->body->GetTransform();
  for (auto& part : self->parts) {
    auto more = w.overlapping(*part.fixture->GetShape(), xf, self, filter);
    found.insert(found.end(), more.begin(), more.end());
  }
  return Impl::fill(found, results);
}

std::vector<Collider*> PhysicsWorld::overlapCollider(const Collider& collider,
                                                     const ContactFilter2D& filter) {
  std::vector<Collider*> out(impl_->colliders.size());
  out.resize(static_cast<std::size_t>(overlapCollider(collider, filter, std::span<Collider*>(out))));
  return out;
}

int PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter2D& filter,
                             std::span<Collider*> results) {
  Impl& w = *impl_;
  w.sync(false);
  b2PolygonShape box = makeBox(size);
  b2Transform xf(toB2(center), b2Rot(angleDegrees * kRadPerDeg));
  auto found = w.overlapping(box, xf, nullptr, filter);
  return Impl::fill(found, results);
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, std::uint32_t layerMask,
                                   bool hitTriggers) {
  Collider* first = nullptr;
  overlapBox(center, size, angleDegrees, ContactFilter2D{hitTriggers, true, layerMask},
             std::span<Collider*>(&first, 1));
  return first;
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  ColliderRecord* found = w.colliderAt(toB2(point), layerMask, hitTriggers, nullptr);
  return found ? found->collider : nullptr;
}

}  // namespace engine
