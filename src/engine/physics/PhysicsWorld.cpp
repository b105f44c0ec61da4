// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_timer.h>

#include <algorithm>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

// Box2D 2.4.1 times its step, and every island of it, with gettimeofday (b2Timer, for
// b2World::GetProfile) whether anybody reads the times or not, and Debian's build has no
// switch to leave it out: a few dozen clock reads a step, a twentieth of a headless level.
// Nothing here reads the profile, so the program gives the timer no clock. The library
// calls these through its symbol table, so the program's own definitions are the ones run.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace engine {

using namespace detail;

namespace {
// Box2D locks its world while it steps: bodies and fixtures made or destroyed then would
// be lost or corrupt the step. Our own code is the only code that runs inside the step
// (the contact filter and listener above); game code runs after it, from dispatch(), where
// changes are allowed and apply at once. Released: the request is dropped.
constexpr const char* kLockedRule = "bodies and colliders are added and removed outside Box2D's step";
}  // namespace

// Box2D keeps plain pointers to this object as its filter and listener, so it must stay at one
// address while the world exists. ShouldCollide, BeginContact, PreSolve and EndContact below are
// called by Box2D.
PhysicsWorld::Impl::Impl(Scene& s, PhysicsWorld& o) : scene(s), owner(o) {
  world.SetAllowSleeping(false);
  world.SetContactFilter(this);
  world.SetContactListener(this);
}

PhysicsWorld::Impl::~Impl() {
  // Whatever is still registered outlives us: make it forget this world.
  for (auto& r : colliders) {
    r->unwatch();
    r->collider->record_.get() = nullptr;
    r->collider->world_.get() = nullptr;
  }
  for (auto& b : bodies) {
    b->unwatch();
    b->rb->record_.get() = nullptr;
    b->rb->world_.get() = nullptr;
    b->rb->body_.get() = nullptr;
  }
}

// Box2D asks this for new pairs and after Refilter, not on each step. A change of layer, trigger
// flag or matrix therefore has no effect on existing contacts until the fixtures are refiltered.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  if (a->IsSensor() || b->IsSensor()) return false;  // triggers are our own pass's business
  return CollisionMatrix::collision(recordOf(a)->layer, recordOf(b)->layer) == CollisionMode::Collide;
}

// Box2D reports fixtures while the game hears of colliders, so touching fixture pairs are counted
// per collider pair. A body resting on two boxes of one tile map counts 1, then 2, and only the
// first queues an enter.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  auto key = pairKey(recordOf(contact->GetFixtureA())->id, recordOf(contact->GetFixtureB())->id);
  if (++solidTouching[key] == 1) solidBegins.push_back(key);
}

// Box2D collides each box on its own, so a body sliding along a row of boxes
// (tile cells, blocks side by side) can catch on the inner face of the next box
// at a seam. A solid contact whose normal comes out of a static box's face that
// is covered by another solid static box is such a ghost: it is switched off
// for this step. The real contact with the box underneath still holds.
void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);  // normal points from A to B
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  // Either fixture may be the static box, so both are tried, with the normal turned to point out
  // of the one being tested.
  if (isCoveredFace(*a, *b, wm.normal) || isCoveredFace(*b, *a, -wm.normal)) contact->SetEnabled(false);
}

bool PhysicsWorld::Impl::isCoveredFace(b2Fixture& box, b2Fixture& mover, b2Vec2 outward) {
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
  forEachCandidate(at, [&](b2Fixture* f) {
    if (covered || f == &box || f->IsSensor() || f->GetBody()->GetType() != b2_staticBody) return;
    if (CollisionMatrix::collision(moverLayer, recordOf(f)->layer) != CollisionMode::Collide) return;
    if (f->TestPoint(probe)) covered = true;
  });
  return covered;
}

// The entry goes when the last touching fixture pair parts, so the next touch starts from 1 and
// queues an enter again. Box2D also calls this when a touching fixture is destroyed, so the record
// must still exist then.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  auto key = pairKey(recordOf(contact->GetFixtureA())->id, recordOf(contact->GetFixtureB())->id);
  auto it = solidTouching.find(key);
  if (it != solidTouching.end() && --it->second <= 0) solidTouching.erase(it);
}

void PhysicsWorld::Impl::createPart(ColliderRecord& r, const Collider::LocalBox& box) {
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
  r.parts.push_back({box, r.body->CreateFixture(&def), {}});
  detail::FixturePart& part = r.parts.back();
  grid.place(part.fixture, part.at, detail::FixtureGrid::footprintOf(part.fixture->GetAABB(0)));
}

void PhysicsWorld::Impl::destroyPart(ColliderRecord& r, detail::FixturePart& part) {
  grid.remove(part.fixture, part.at);
  r.body->DestroyFixture(part.fixture);
}

void PhysicsWorld::Impl::destroyParts(ColliderRecord& r) {
  // Newest first: Box2D finds a fixture by walking its body's list from the newest, so a
  // collider of thousands of cells (a tile map's walls) goes in linear time, not square.
  for (auto it = r.parts.rbegin(); it != r.parts.rend(); ++it) destroyPart(r, *it);
  r.parts.clear();
}

// Box2D's box of a fixture (kept up to date wherever its body moves) holds the shape where
// it is now, and after a step also where it was: a cell footprint of it may be a little
// larger than needed, never smaller.
void PhysicsWorld::Impl::placeParts(ColliderRecord& r) {
  for (auto& part : r.parts)
    grid.place(part.fixture, part.at, detail::FixtureGrid::footprintOf(part.fixture->GetAABB(0)));
}

void PhysicsWorld::Impl::placeParts(BodyRecord& b) {
  const b2Transform& xf = b.body->GetTransform();
  b.placed = xf;
  for (ColliderRecord* r : b.colliders) placeParts(*r);
}

// Replaces all fixtures and thereby ends their contacts: a pair that still touches gets a new
// collision enter on the next step. Trigger pairs are tied to record ids and carry on.
void PhysicsWorld::Impl::rebuildAll(ColliderRecord& r) {
  destroyParts(r);
  scratch.clear();
  r.collider->collectBoxes(scratch);
  std::sort(scratch.begin(), scratch.end(), [](auto& x, auto& y) { return x.key < y.key; });
  r.parts.reserve(scratch.size());
  for (auto& box : scratch) createPart(r, box);
}

// Only boxes whose key or geometry changed are touched, so the other boxes keep
// their contacts (a tile map losing one cell).
void PhysicsWorld::Impl::rebuildChanged(ColliderRecord& r) {
  scratch.clear();
  r.collider->collectBoxes(scratch);
  std::sort(scratch.begin(), scratch.end(), [](auto& x, auto& y) { return x.key < y.key; });
  std::vector<detail::FixturePart> old = std::move(r.parts);
  r.parts.clear();
  r.parts.reserve(scratch.size());
  std::size_t i = 0, j = 0;
  while (i < old.size() || j < scratch.size()) {
    if (j == scratch.size() || (i < old.size() && old[i].box.key < scratch[j].key)) {
      destroyPart(r, old[i++]);
    } else if (i == old.size() || scratch[j].key < old[i].box.key) {
      createPart(r, scratch[j++]);
    } else {
      if (old[i].box == scratch[j]) {
        r.parts.push_back(old[i]);
      } else {
        destroyPart(r, old[i]);
        createPart(r, scratch[j]);
      }
      ++i;
      ++j;
    }
  }
}

void PhysicsWorld::Impl::refilter(ColliderRecord& r) {
  for (auto& p : r.parts) p.fixture->Refilter();
}

detail::BodyRecord* PhysicsWorld::Impl::bodyFor(const Collider& c) {
  Body* rb = c.attachedBody();
  return rb ? *rb->record_ : nullptr;
}

// Leaves ownBody alive; the caller keeps or destroys it.
void PhysicsWorld::Impl::detachFromBody(ColliderRecord& r) {
  destroyParts(r);
  if (r.attached) std::erase(r.attached->colliders, &r);
  r.attached = nullptr;
  r.body = nullptr;
}

void PhysicsWorld::Impl::updateCollider(ColliderRecord& r) {
  Collider& c = *r.collider;
  GameObject& go = c.gameObject();
  Transform& t = go.transform();
  const std::uint64_t tv = t.version();
  const std::uint64_t sv = c.shapeRevision();
  bool needRefilter = false;
  if (int layer = c.layer(); layer != r.layer) {
    r.layer = layer;
    needRefilter = true;
    ++triggerSidesRevision;
  }
  if (c.isTrigger != r.trigger) {
    r.trigger = c.isTrigger;
    ++triggerSidesRevision;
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
  Vec2 scale = t.worldScale();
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
  placeParts(r);
}

void PhysicsWorld::Impl::teleportBodies() {
  if (dirtyBodies.ids.empty()) return;
  for (std::uint32_t id : dirtyBodies.take()) {
    BodyRecord* b = findBody(id);
    if (!b) continue;  // removed since
    b->dirty = false;
    Transform& t = b->rb->transform();
    std::uint64_t tv = t.version();
    if (tv == b->seenTransform) continue;
    b->body->SetTransform(toB2(t.position()), t.rotation() * kRadPerDeg);
    b->body->SetAwake(true);
    b->seenTransform = tv;
    placeParts(*b);
  }
}

void PhysicsWorld::Impl::applyMatrix() {
  std::uint64_t v = CollisionMatrix::version();
  if (v == seenMatrix) return;
  seenMatrix = v;
  for (int i = 0; i < 32; ++i) triggerOnly[static_cast<std::size_t>(i)] = CollisionMatrix::triggerOnlyMask(i);
  ++triggerSidesRevision;
  for (auto& r : colliders) refilter(*r);
}

void PhysicsWorld::Impl::sync(bool forStep) {
  applyMatrix();
  // Whether a collider takes part (isLive) follows only the hierarchy: while that stays as
  // it was at the last look, no collider can have stopped, and the walk over every one of
  // them (thousands on a big level) is skipped.
  if (forStep && GameObject::hierarchyRevision() != seenHierarchy) {
    const std::uint64_t revision = GameObject::hierarchyRevision();
    std::vector<ColliderRecord*> leaving;
    for (auto& r : colliders)
      if (!r->collider->isLive()) leaving.push_back(r.get());
    for (auto* r : leaving) removeRecord(*r, true);
    seenHierarchy = revision;
  }
  teleportBodies();
  updateChangedColliders();
}

// A collider nobody listed is as it was built: its transform, layer, trigger flag, shape
// and body are the ones it saw, so updateCollider would leave it alone.
void PhysicsWorld::Impl::updateChangedColliders() {
  if (dirtyColliders.ids.empty()) return;
  for (std::uint32_t id : dirtyColliders.take()) {
    ColliderRecord* r = findRecord(id);
    if (!r) continue;  // removed since
    r->dirty = false;
    updateCollider(*r);
  }
}

void PhysicsWorld::Impl::markDirtyBelow(GameObject& object) {
  for (Collider* c : object.getComponents<Collider>())
    if (ColliderRecord* r = *c->record_) r->markDirty();
  for (auto& child : object.children()) markDirtyBelow(*child);
}

void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (!ENGINE_ASSERT(!world.IsLocked(), kLockedRule)) return;
  if (*c.record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &c;
  r->id = nextId++;
  r->layer = c.layer();
  r->trigger = c.isTrigger;
  r->pose.SetIdentity();
  r->watch(c.gameObject().transform(), dirtyColliders);
  r->markDirty();
  c.record_.get() = r.get();
  c.world_.get() = &owner;
  colliders.push_back(std::move(r));
  ++triggerSidesRevision;
}

void PhysicsWorld::Impl::removeRecord(ColliderRecord& r, bool tellPartners) {
  if (!ENGINE_ASSERT(!world.IsLocked(), kLockedRule)) return;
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
  r.unwatch();
  r.collider->record_.get() = nullptr;
  r.collider->world_.get() = nullptr;
  auto it = lowerBound(r.id);
  if (it != colliders.end() && it->get() == &r) colliders.erase(it);
  ++triggerSidesRevision;
}

void PhysicsWorld::Impl::addBody(Body& rb) {
  if (!ENGINE_ASSERT(!world.IsLocked(), kLockedRule)) return;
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
  b->id = nextBodyId++;
  b->watch(t, dirtyBodies);
  b->body = world.CreateBody(&def);
  b->seenTransform = t.version();
  rb.body_.get() = b->body;
  rb.record_.get() = b.get();
  rb.world_.get() = &owner;
  bodies.push_back(std::move(b));
  ++bodiesRevision;
  markDirtyBelow(rb.gameObject());  // the colliders there may move with the new body
}

void PhysicsWorld::Impl::removeBody(Body& rb) {
  if (!ENGINE_ASSERT(!world.IsLocked(), kLockedRule)) return;
  BodyRecord* b = *rb.record_;
  if (!b) return;
  // Its colliders fall back to static bodies of their own on the next update.
  for (auto* r : std::vector(b->colliders)) {
    detachFromBody(*r);
    r->built = false;
    r->markDirty();
  }
  b2Vec2 v = b->body->GetLinearVelocity();
  *rb.pendingVelocity_ = fromB2(v);
  *rb.pendingAngularVelocity_ = b->body->GetAngularVelocity() * kDegPerRad;
  world.DestroyBody(b->body);
  rb.body_.get() = nullptr;
  rb.record_.get() = nullptr;
  rb.world_.get() = nullptr;
  b->unwatch();
  std::erase_if(bodies, [&](auto& p) { return p.get() == b; });
  ++bodiesRevision;
}

std::vector<std::unique_ptr<detail::ColliderRecord>>::iterator PhysicsWorld::Impl::lowerBound(
    std::uint32_t id) {
  return std::lower_bound(colliders.begin(), colliders.end(), id,
                          [](auto& r, std::uint32_t v) { return r->id < v; });
}

// Null once the record is gone; ids are handed out by counting up, so an old one doesn't find a
// newer collider.
detail::ColliderRecord* PhysicsWorld::Impl::findRecord(std::uint32_t id) {
  auto it = lowerBound(id);
  return (it != colliders.end() && (*it)->id == id) ? it->get() : nullptr;
}

detail::BodyRecord* PhysicsWorld::Impl::findBody(std::uint32_t id) {
  auto it =
      std::lower_bound(bodies.begin(), bodies.end(), id, [](auto& b, std::uint32_t v) { return b->id < v; });
  return (it != bodies.end() && (*it)->id == id) ? it->get() : nullptr;
}

void PhysicsWorld::Impl::step(float dt) {
  sync(true);
  struct Move {
    BodyRecord* b;
    b2Vec2 saved;
  };
  std::vector<Move> moves;
  for (auto& b : bodies) {
    Body& rb = *b->rb;
    if (!*rb.hasMoveTarget_) continue;
    *rb.hasMoveTarget_ = false;
    b2Vec2 target = toB2(*rb.moveTarget_);
    if (b->body->GetType() == b2_staticBody || dt <= 0.0f) {
      b->body->SetTransform(target, b->body->GetAngle());
      placeParts(*b);
      continue;
    }
    moves.push_back({b.get(), b->body->GetLinearVelocity()});
    b->body->SetLinearVelocity((1.0f / dt) * (target - b->body->GetPosition()));
  }
  world.Step(dt, 8, 3);
  for (auto& m : moves) m.b->body->SetLinearVelocity(m.saved);
  // Only bodies that are not static move in a step, and many of them stood still.
  for (auto& b : bodies) {
    if (b->body->GetType() == b2_staticBody) continue;
    const b2Transform& xf = b->body->GetTransform();
    if (xf.p.x == b->placed.p.x && xf.p.y == b->placed.p.y && xf.q.s == b->placed.q.s &&
        xf.q.c == b->placed.q.c)
      continue;
    placeParts(*b);
  }
  writeBack();
  triggerPass();
  queueCollisions();
  dispatch();
}

// Writes only values that differ, so a body at rest leaves its transform alone. Static bodies and
// those with fixed rotation keep the transform's own angle.
void PhysicsWorld::Impl::writeBack() {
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

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.service<PhysicsWorld>(); }
Scene& PhysicsWorld::scene() const { return impl_->scene; }

void PhysicsWorld::fixedStep(float dt) {
  // Rule: one step at a time. A contact call that steps the world again would deliver calls
  // of the next step inside those of this one. Released: the inner step is skipped.
  if (!ENGINE_ASSERT(!impl_->stepping, "the physics world is not stepped from inside its own step")) return;
  // The destructor clears the flag even when a contact call throws; left set, it would block each
  // later step.
  struct Stepping {
    bool& flag;
    explicit Stepping(bool& f) : flag(f) { flag = true; }
    ~Stepping() { flag = false; }
  } stepping(impl_->stepping);
  Scene::Lock lock(impl_->scene);
  impl_->step(dt);
}

void PhysicsWorld::objectRemoved(GameObject& object) {
  // Normally the components' onDisable has already taken them out; this catches
  // any that never got one.
  for (auto& c : object.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && *col->record_) removeCollider(*col);
    if (auto* rb = dynamic_cast<Body*>(c.get()); rb && *rb->record_) removeBody(*rb);
  }
}

void PhysicsWorld::syncTransforms() { impl_->sync(false); }

void PhysicsWorld::addCollider(Collider& c) { impl_->addCollider(c); }

void PhysicsWorld::colliderChanged(Collider& c) {
  if (ColliderRecord* r = *c.record_) r->markDirty();
}

// Exits are delivered before this returns, unless it is called from a contact call, where the
// running dispatch delivers them.
void PhysicsWorld::removeCollider(Collider& c) {
  if (ColliderRecord* r = *c.record_) {
    impl_->removeRecord(*r, true);
    impl_->dispatch();
  }
}

// Drops the collider silently: its trigger partners get no exit.
void PhysicsWorld::forgetCollider(Collider& c) {
  if (ColliderRecord* r = *c.record_) impl_->removeRecord(*r, false);
}

void PhysicsWorld::addBody(Body& rb) { impl_->addBody(rb); }
void PhysicsWorld::removeBody(Body& rb) { impl_->removeBody(rb); }
void PhysicsWorld::forgetBody(Body& rb) { impl_->removeBody(rb); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
// Counts the pairs of the last trigger pass, less those of colliders removed since.
std::size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

}  // namespace engine
