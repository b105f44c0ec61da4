// SPDX-License-Identifier: GPL-3.0-or-later
// Casts and overlap tests: every query brings the world up to date first, so it sees the
// transforms as they are now, and takes its candidates from the cell grid (or Box2D's tree,
// useQueryIndex), choosing among them so that their order never changes an answer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using namespace detail;

// Answers casts and overlap tests against the collider records and hands out Collider pointers. A
// query syncs, lets forEachCandidate offer fixtures near a bounding box, and drops those that fail
// the filter before the exact Box2D shape test. The raycast differs: after a point test at its
// origin it uses Box2D's own ray cast. Overlap results may hold a collider once per box until
// fill() sorts them by id, removes repeats and cuts the list to the caller's span.
bool PhysicsWorld::Impl::passes(const ColliderRecord& r, std::uint32_t mask, bool hitTriggers,
                                const Collider* ignore) const {
  return r.collider != ignore && inMask(mask, r.layer) && (hitTriggers || !r.trigger) && r.collider->isLive();
}

// Colliders (lowest id first) whose shapes overlap `shape` at `xf`, skipping `self`.
std::vector<detail::ColliderRecord*> PhysicsWorld::Impl::overlapping(const b2Shape& shape,
                                                                     const b2Transform& xf,
                                                                     const ColliderRecord* self,
                                                                     const ContactFilter& filter) {
  std::vector<ColliderRecord*> found;
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  forEachCandidate(box, [&](b2Fixture* f) {
    ColliderRecord* o = recordOf(f);
    // Colliders on the same body as `self` move together with it, so they are not counted as
    // overlapping it.
    if (self && (o == self || o->body == self->body)) return;
    if (!filter.passes(o->layer, o->trigger) || !o->collider->isLive()) return;
    if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, o->body->GetTransform())) found.push_back(o);
  });
  return found;
}

// The collider containing `p` that passes the query's filter; of several, the oldest, so the
// answer does not depend on Box2D's tree order.
detail::ColliderRecord* PhysicsWorld::Impl::colliderAt(b2Vec2 p, std::uint32_t layerMask, bool hitTriggers,
                                                       const Collider* ignore) {
  ColliderRecord* best = nullptr;
  // The candidate search needs an area, so the point is widened by 1e-4 each way; TestPoint then
  // decides with the point itself.
  b2AABB box{p - b2Vec2(1e-4f, 1e-4f), p + b2Vec2(1e-4f, 1e-4f)};
  forEachCandidate(box, [&](b2Fixture* f) {
    ColliderRecord* o = recordOf(f);
    if (passes(*o, layerMask, hitTriggers, ignore) && f->TestPoint(p) && (!best || o->id < best->id))
      best = o;
  });
  return best;
}

int PhysicsWorld::Impl::fill(std::vector<ColliderRecord*>& found, std::span<Collider*> results) {
  // Sorting by id puts repeats side by side, which std::unique needs, and makes the cut below keep
  // the lowest ids: 7, 3, 3 with a span of one gives only 3.
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::size_t n = std::min(found.size(), results.size());
  for (std::size_t i = 0; i < n; ++i) results[i] = found[i]->collider;
  return static_cast<int>(n);
}

std::optional<RayHit> PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                            float distance, std::uint32_t layerMask, const Collider* ignore,
                                            bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  Vec2 dir = direction.normalized();
  // An infinite or NaN distance is replaced by the longest cast before the clamp; a finite
  // negative one becomes 0.
  distance = std::clamp(std::isfinite(distance) ? distance : kMaxCastDistance, 0.0f, kMaxCastDistance);
  if (dir == Vec2{}) distance = 0.0f;
  b2PolygonShape box = makeBox(size);
  b2Transform start(toB2(origin), b2Rot(angleDegrees * kRadPerDeg));
  b2Vec2 translation = toB2(dir * distance);
  // The union of the box at both ends covers the whole sweep, since the box keeps its angle while
  // it moves.
  b2AABB area, end;
  box.ComputeAABB(&area, start, 0);
  box.ComputeAABB(&end, b2Transform(start.p + translation, start.q), 0);
  area.Combine(end);

  std::optional<RayHit> best;
  std::uint32_t bestId = 0;
  // Nearest first; of hits as near, the oldest collider's, and of its boxes (a tile map's
  // cells) the one hit at the lowest point, so the answer does not depend on the order the
  // candidates come in.
  auto offer = [&](RayHit hit, std::uint32_t id) {
    auto key = [](const RayHit& h, std::uint32_t i) {
      return std::tuple(h.distance, i, h.point.x, h.point.y, h.normal.x, h.normal.y);
    };
    if (!best || key(hit, id) < key(*best, bestId)) {
      best = hit;
      bestId = id;
    }
  };
  w.forEachCandidate(area, [&](b2Fixture* f) {
    ColliderRecord* o = recordOf(f);
    if (!w.passes(*o, layerMask, hitTriggers, ignore)) return;
    const b2Transform& xf = o->body->GetTransform();
    // Overlap at the start is settled here with distance 0 and a normal facing back along the cast
    // (zero when there is no direction); the shape cast is left for boxes that begin apart.
    if (b2TestOverlap(&box, 0, f->GetShape(), 0, start, xf)) {
      offer({o->collider, origin, -dir, 0.0f, 0.0f}, o->id);
      return;
    }
    if (distance <= 0.0f) return;
    b2ShapeCastInput in;
    // The fixture stands still as A and the query box moves as B by the full translation, so
    // `lambda` is the fraction of the distance travelled: 0.25 of a cast of 10 is a hit at 2.5.
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&box, 0);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in) && out.lambda <= 1.0f) {
      Vec2 normal = fromB2(out.normal).normalized();
      // The normal must face against the movement. A positive dot product means it points along
      // the cast, so it is turned round: moving along (1, 0), a normal of (1, 0) becomes (-1, 0).
      if (normal.x * dir.x + normal.y * dir.y > 0.0f) normal = -normal;
      offer({o->collider, fromB2(out.point), normal, out.lambda * distance, out.lambda}, o->id);
    }
  });
  return best;
}

namespace {
// Lets a lambda receive Box2D's ray callbacks, so the search can use the locals of raycast().
struct RayAdapter final : b2RayCastCallback {
  std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return fn(f, p, n, fraction);
  }
};
}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                            std::uint32_t layerMask, const Collider* ignore,
                                            bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  Vec2 dir = direction.normalized();
  distance = std::clamp(std::isfinite(distance) ? distance : kMaxCastDistance, 0.0f, kMaxCastDistance);
  // A ray that starts inside a collider hits it at once (Box2D would pass it by).
  const b2Vec2 p = toB2(origin);
  if (ColliderRecord* inside = w.colliderAt(p, layerMask, hitTriggers, ignore))
    return RayHit{inside->collider, origin, -dir, 0.0f, 0.0f};
  // Comes after the origin test, so a ray of no length still works as a point test.
  if (dir == Vec2{} || distance <= 0.0f) return std::nullopt;

  std::optional<RayHit> best;
  RayAdapter adapter;
  adapter.fn = [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) -> float {
    ColliderRecord* o = recordOf(f);
    if (!w.passes(*o, layerMask, hitTriggers, ignore)) return -1.0f;  // look past it
    // A hit replaces the last one without a comparison, because returning its fraction shortens
    // the ray to it.
    best = RayHit{o->collider, fromB2(point), fromB2(normal), fraction * distance, fraction};
    return fraction;  // only nearer hits from now on
  };
  w.world.RayCast(&adapter, p, toB2(origin + dir * distance));
  return best;
}

int PhysicsWorld::overlapCollider(const Collider& collider, const ContactFilter& filter,
                                  std::span<Collider*> results) {
  Impl& w = *impl_;
  w.sync(false);
  ColliderRecord* self = *collider.record_;
  // Without a record in this very world there is no body or fixture to test with, so the result is
  // empty.
  if (!self || *collider.world_ != this || !collider.isLive()) return 0;
  std::vector<ColliderRecord*> found;
  const b2Transform& xf = self->body->GetTransform();
  for (auto& part : self->parts) {
    auto more = w.overlapping(*part.fixture->GetShape(), xf, self, filter);
    found.insert(found.end(), more.begin(), more.end());
  }
  return Impl::fill(found, results);
}

std::vector<Collider*> PhysicsWorld::overlapCollider(const Collider& collider, const ContactFilter& filter) {
  // Sized first because the span version only writes into the room it is given; the resize then
  // trims the list to the returned count.
  std::vector<Collider*> out(impl_->colliders.size());
  out.resize(static_cast<std::size_t>(overlapCollider(collider, filter, std::span<Collider*>(out))));
  return out;
}

int PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, const ContactFilter& filter,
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
  // A span of one entry makes fill() keep just the lowest id, and `first` stays null when nothing
  // is found.
  overlapBox(center, size, angleDegrees, ContactFilter{hitTriggers, true, layerMask},
             std::span<Collider*>(&first, 1));
  return first;
}

void PhysicsWorld::useQueryIndex(QueryIndex index) { impl_->queryIndex = index; }

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask, bool hitTriggers) {
  Impl& w = *impl_;
  w.sync(false);
  ColliderRecord* found = w.colliderAt(toB2(point), layerMask, hitTriggers, nullptr);
  return found ? found->collider : nullptr;
}

}  // namespace engine
