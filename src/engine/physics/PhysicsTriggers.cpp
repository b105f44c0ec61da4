// SPDX-License-Identifier: GPL-3.0-or-later
// Our own trigger pass after each step and the contact calls it and Box2D's solid
// contacts cause, delivered in a stable order.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

// A pair reports as a trigger when it meets at all, one side is a trigger or the
// matrix says TriggerOnly, the two are on different bodies and not both static.
bool PhysicsWorld::Impl::reportsAsTrigger(const ColliderRecord& a, const ColliderRecord& b) const {
  if (&a == &b || a.body == b.body || bothStatic(a.body, b.body)) return false;
  CollisionMode mode = CollisionMatrix::collision(a.layer, b.layer);
  if (mode == CollisionMode::Ignore) return false;
  return a.trigger || b.trigger || mode == CollisionMode::TriggerOnly;
}

void PhysicsWorld::Impl::listTriggerSides() {
  if (seenTriggerSides == triggerSidesRevision) return;
  seenTriggerSides = triggerSidesRevision;
  triggerSides.clear();
  for (auto& rp : colliders)
    if (rp->trigger || triggerOnly[static_cast<std::size_t>(rp->layer)] != 0)
      triggerSides.push_back(rp.get());
}

namespace {

// Boxes further apart than this cannot touch: Box2D's own overlap test (GJK) answers "no" for
// them too, so it is only asked about the pairs that come nearer. Far above the test's own
// tolerance and float rounding on the largest levels.
constexpr float kSurelyApart = 1e-3f;

bool surelyApart(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x - b.upperBound.x > kSurelyApart || b.lowerBound.x - a.upperBound.x > kSurelyApart ||
         a.lowerBound.y - b.upperBound.y > kSurelyApart || b.lowerBound.y - a.upperBound.y > kSurelyApart;
}

}  // namespace

void PhysicsWorld::Impl::triggerPass() {
  nextPairs.clear();
  // Only colliders that can report as triggers look for partners; the pairs are sorted
  // below, so the order they are found in does not matter.
  listTriggerSides();
  for (ColliderRecord* rp : triggerSides) {
    ColliderRecord& r = *rp;
    const b2Transform& xf = r.body->GetTransform();
    for (auto& part : r.parts) {
      const b2Shape* shape = part.fixture->GetShape();
      // Box2D's own box of the fixture holds the shape where it is now (and, after a step,
      // where it was before it): a box that holds it is all the near test needs.
      const b2AABB& box = part.fixture->GetAABB(0);
      b2AABB reach = box;
      reach.lowerBound -= b2Vec2(kSurelyApart, kSurelyApart);
      reach.upperBound += b2Vec2(kSurelyApart, kSurelyApart);
      grid.forEachNear(reach, [&](b2Fixture* f) {
        ColliderRecord* o = recordOf(f);
        if (!reportsAsTrigger(r, *o)) return true;
        if (surelyApart(box, f->GetAABB(0))) return true;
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

// The upper 32 bits of a key hold one id and the lower 32 the other. Ids are looked up afresh, so
// a pair that has lost a record is dropped.
void PhysicsWorld::Impl::queueCollisions() {
  for (std::uint64_t key : solidBegins) {
    auto* a = findRecord(static_cast<std::uint32_t>(key >> 32));
    auto* b = findRecord(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
    if (a && b) pending.push_back({EventKind::CollisionEnter, a->collider, b->collider, a->id, b->id});
  }
  solidBegins.clear();
}

void PhysicsWorld::Impl::notifyObject(GameObject& o, Collider& other, EventKind kind) {
  if (o.isDestroyed() || !o.activeInHierarchy()) return;
  for (Component* c : o.getComponents<Component>()) {
    switch (kind) {
      case EventKind::TriggerEnter:
        c->onTriggerEnter(other);
        break;
      case EventKind::TriggerStay:
        c->onTriggerStay(other);
        break;
      case EventKind::TriggerExit:
        c->onTriggerExit(other);
        break;
      case EventKind::CollisionEnter:
        c->onCollisionEnter(other);
        break;
    }
  }
}

void PhysicsWorld::Impl::tell(Collider& self, Collider& other, EventKind kind) {
  GameObject& o = self.gameObject();
  notifyObject(o, other, kind);
  if (Body* rb = self.attachedBody(); rb && &rb->gameObject() != &o)
    notifyObject(rb->gameObject(), other, kind);
}

// The record is checked before `c` is dereferenced, since the collider may be gone. A collider
// removed and added again has a new id, so its old events no longer match.
bool PhysicsWorld::Impl::stillThere(Collider* c, std::uint32_t id) {
  auto* r = findRecord(id);
  return r && r->collider == c && c->isLive();
}

// A call that removes a collider gets back here; the nested call returns at once and the outer
// loop delivers what was queued.
void PhysicsWorld::Impl::dispatch() {
  if (dispatching) return;
  dispatching = true;
  // Calls may add more (exits of colliders they disable): go on until none is left.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // Copied, because a call may append to `pending` and move its storage.
    ContactEvent e = pending[i];
    // Exits skip the check: the collider that caused one has often just lost its record, and its
    // partner must still hear of it.
    if (e.kind != EventKind::TriggerExit && (!stillThere(e.a, e.idA) || !stillThere(e.b, e.idB))) continue;
    tell(*e.a, *e.b, e.kind);
    tell(*e.b, *e.a, e.kind);
  }
  pending.clear();
  dispatching = false;
}

}  // namespace engine
