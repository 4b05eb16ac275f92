// Ray, line, sphere and overlap queries of PhysicsWorld. Every callback lives on the stack and
// writes into caller storage, so a query allocates nothing.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldImpl.h"

namespace Engine::Physics {
namespace {

// Answers spatial queries by turning each one into a single call on the Bullet world. The public
// queries reject unusable input, announce the region to be searched through BeforeQuery, then let
// Bullet drive a callback: needsCollision filters bodies through Impl::Accepts, and
// addSingleResult collects what was hit. Casts get their hits as fractions of the cast, which the
// public ones scale by the clamped length and pass to FillHit, while overlaps yield body ids or a
// plain yes or no. RayIgnoring and SweepConvex serve the physics code itself: they skip one body,
// leave out triggers and hand back the raw fraction.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Normalises `direction` and clamps `maxDistance`; false when the query cannot hit anything.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
  // NaN needs its own test because `NaN <= 0` is false. An infinite distance passes here and is
  // cut to the limit below.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) {
    return false;
  }
  const float len = glm::length(direction);
  // A direction this short cannot be divided by its length in any meaningful way, so the query
  // counts as a miss.
  if (len < 1e-6f) return false;
  // Callers rely on the unit length: only then does `direction * maxDistance` span exactly
  // maxDistance, and fraction times maxDistance give a true distance.
  direction /= len;
  maxDistance = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
  return true;
}

// Keeps one hit and simply overwrites it. That is enough because Bullet drops anything beyond
// m_closestHitFraction, so each new result is nearer than the one stored.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* world = nullptr;
  std::uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  const btCollisionObject* ignore = nullptr;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                          ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // A normal given in the body's own space is turned by the basis alone; it is a direction, so
    // the body's position must not be added.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Keeps the nearest hit of each body, the nearest `results.size()` bodies, sorted.
struct AllRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* world = nullptr;
  std::uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  struct Entry {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
  };
  // Caller's array of at least `capacity` entries. Only the first `count` are valid, and they stay
  // in the order of discovery until RaycastAll sorts them.
  Entry* entries = nullptr;
  int capacity = 0;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                          nullptr);
  }
  // Example with capacity 2: hits A at 0.5, B at 0.2, then C at 0.3. The array is full, A is the
  // farthest and C is nearer, so C takes its place and B and C remain.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_collisionObject;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = object;
    for (int i = 0; i < count; ++i) {
      if (entries[i].object == object) {
        if (r.m_hitFraction < entries[i].fraction) entries[i] = {object, r.m_hitFraction, n};
        // The fraction is returned unchanged, here as at the end, since returning the hit's own
        // would make Bullet skip the bodies behind it.
        return m_closestHitFraction;
      }
    }
    if (count < capacity) {
      entries[count++] = {object, r.m_hitFraction, n};
    } else {
      // RaycastAll turns away empty results, so capacity is at least 1 and there is always an
      // entry to find here.
      Entry* farthest = std::max_element(entries, entries + count, [](const Entry& x, const Entry& y) {
        return x.fraction < y.fraction;
      });
      if (r.m_hitFraction < farthest->fraction) *farthest = {object, r.m_hitFraction, n};
    }
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld::Impl* world = nullptr;
  std::uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  const btCollisionObject* ignore = nullptr;
  btVector3 motion{0, 0, 0};  // to reject contacts the sweep is leaving
  bool rejectLeaving = false;
  // Null until a hit is accepted; both callers read it as the sign of a miss.
  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                          ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal points away from the body hit, so moving into it gives a negative dot product.
    // Moving by (0, -0.1, 0) onto a floor with normal (0, 1, 0) gives -0.1 and counts; sliding
    // along it gives 0 and is skipped. Returning the old fraction leaves the search range as it
    // was, so a body farther on can still be found.
    if (rejectLeaving && n.dot(motion) > -1e-4f) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    normal = n;
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

struct Overlap : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl* world = nullptr;
  std::uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  const btCollisionObject* probe = nullptr;  // the sphere being tested
  const btCollisionObject* lastReported = nullptr;
  BodyId* out = nullptr;
  int capacity = 0;
  int count = 0;
  bool any = false;

  // Capacity 0 marks the yes-or-no mode, which stops at `any`. With room for 2 ids, bodies are
  // refused once two have been written.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // A yes-or-no test is answered by the first touch.
    if (capacity > 0 ? count >= capacity : any) return false;
    return world->Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                          nullptr);
  }
  // Bullet tests the bodies one after the other and reports every touching point of one body (a
  // mesh: every triangle) before it moves on to the next, so a body repeats only the one just
  // reported.
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Bullet may also report points that are still apart; only a distance of zero or less is a
    // touch.
    if (cp.getDistance() > 0.0f) return 0;
    any = true;
    // Bullet may report the probe second (compound and concave shapes swap the pair).
    const btCollisionObject* other =
        first->getCollisionObject() == probe ? second->getCollisionObject() : first->getCollisionObject();
    if (other == lastReported) return 0;
    lastReported = other;
    // The bound also covers the yes-or-no mode, where `out` is null and nothing may be written.
    if (count < capacity) out[count++] = PhysicsWorld::Impl::IdOf(other);
    return 0;
  }

  // Tests a sphere against every body that passes the filters.
  void Run(PhysicsWorld::Impl& impl, Vector3 center, float radius) {
    // The probe keeps a bare pointer to this shape, so the shape is declared first and destroyed
    // last.
    btSphereShape sphere(radius);
    btCollisionObject sphereProbe;
    sphereProbe.setCollisionShape(&sphere);
    sphereProbe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    world = &impl;
    probe = &sphereProbe;
    impl.world.contactTest(&sphereProbe, *this);
    // The probe dies with this call, so the pointer is cleared rather than left dangling in the
    // callback.
    probe = nullptr;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
  if (!PrepareRay(origin, direction, maxDistance)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction * maxDistance);
  // Must come before the ray test, so that the hook hears of the region before the world is
  // searched.
  impl_->BeforeQuery(layerMask, QueryRegion{origin, origin + direction * maxDistance, 0.0f});
  ClosestRay cb;
  cb.world = impl_.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  impl_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  // A fraction of 0.25 on a 40 metre ray is a distance of 10.
  const float distance = cb.m_closestHitFraction * maxDistance;
  impl_->FillHit(cb.m_collisionObject, from.lerp(to, cb.m_closestHitFraction), cb.normal, distance,
                 direction, hit);
  return true;
}

// The unnormalised delta is fine because Raycast normalises it. Equal end points give length 0 and
// so a miss, and a line longer than kMaxQueryDistance is searched only up to that length.
bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit* hit, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers) const {
  const Vector3 delta = end - start;
  return Raycast(start, delta, hit, glm::length(delta), layerMask, triggers);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) const {
  // Written as a negated comparison so that a NaN radius is rejected too.
  if (!(radius > 0.0f) || !PrepareRay(origin, direction, maxDistance)) return false;
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
  impl_->BeforeQuery(layerMask, QueryRegion{origin, origin + direction * maxDistance, radius});
  ClosestSweep cb;
  cb.world = impl_.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (!cb.object) return false;
  // The distance is how far the sphere's centre travelled, not how far away the contact point is:
  // a sphere of radius 1 heading straight at a wall 10 away reports about 9.
  impl_->FillHit(cb.object, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance, direction, hit);
  return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) const {
  if (results.empty() || !PrepareRay(origin, direction, maxDistance)) return 0;
  constexpr int kMaxEntries = 64;
  // Left uninitialised; only the first cb.count entries are ever read.
  AllRay::Entry entries[kMaxEntries];
  impl_->BeforeQuery(layerMask, QueryRegion{origin, origin + direction * maxDistance, 0.0f});
  AllRay cb;
  cb.world = impl_.get();
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.entries = entries;
  // At most 64 bodies are returned however large the span is: 100 results give a capacity of 64,
  // 10 give 10.
  cb.capacity = static_cast<int>(std::min<std::size_t>(results.size(), kMaxEntries));
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction * maxDistance);
  impl_->world.rayTest(from, to, cb);
  std::sort(entries, entries + cb.count,
            [](const AllRay::Entry& x, const AllRay::Entry& y) { return x.fraction < y.fraction; });
  for (int i = 0; i < cb.count; ++i) {
    impl_->FillHit(entries[i].object, from.lerp(to, entries[i].fraction), entries[i].normal,
                   entries[i].fraction * maxDistance, direction, &results[static_cast<std::size_t>(i)]);
  }
  return cb.count;
}

// Ids come in the order Bullet meets the bodies, not by distance. When more bodies touch than fit,
// the ones met first are kept.
int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<BodyId> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
  if (results.empty() || !(radius > 0.0f) || !Finite(center)) return 0;
  // Start and end are the same point, which describes a sphere at rest.
  impl_->BeforeQuery(layerMask, QueryRegion{center, center, radius});
  Overlap cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.out = results.data();
  cb.capacity = static_cast<int>(results.size());
  cb.Run(*impl_, center, radius);
  return cb.count;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) const {
  if (!(radius > 0.0f) || !Finite(center)) return false;
  impl_->BeforeQuery(layerMask, QueryRegion{center, center, radius});
  // Capacity and `out` keep their defaults, which selects the yes-or-no mode.
  Overlap cb;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.Run(*impl_, center, radius);
  return cb.any;
}

// The fraction is relative to the segment from `from` to `to`, not a distance. Both outputs may be
// null, and on a miss neither is written.
bool PhysicsWorld::Impl::RayIgnoring(const btVector3& from, const btVector3& to, std::uint32_t mask,
                                     const btCollisionObject* ignore, btVector3* normal,
                                     float* fraction) const {
  BeforeQuery(mask, QueryRegion{FromBt(from), FromBt(to), 0.0f});
  ClosestRay cb;
  cb.world = this;
  cb.mask = mask;
  cb.triggers = QueryTriggerInteraction::Ignore;
  cb.ignore = ignore;
  world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (normal) *normal = cb.normal.normalized();
  if (fraction) *fraction = cb.m_closestHitFraction;
  return true;
}

float PhysicsWorld::Impl::SweepConvex(const btConvexShape& shape, const btTransform& from,
                                      const btTransform& to, std::uint32_t mask,
                                      const btCollisionObject* ignore, btVector3* normal,
                                      btVector3* point, const btCollisionObject** hitObject) const {
  btVector3 shapeCentre;
  btScalar shapeRadius;
  shape.getBoundingSphere(shapeCentre, shapeRadius);
  // The shape may sit off its origin and turn during the sweep, so the region uses a radius around
  // the origin that covers it in any rotation: a centre 0.5 away with radius 1 gives 1.5.
  BeforeQuery(mask, QueryRegion{FromBt(from.getOrigin()), FromBt(to.getOrigin()), shapeCentre.length() + shapeRadius});
  ClosestSweep cb;
  cb.world = this;
  cb.mask = mask;
  cb.triggers = QueryTriggerInteraction::Ignore;
  cb.ignore = ignore;
  // This is the whole displacement, not a unit vector, so the leaving test in ClosestSweep
  // compares against a length.
  cb.motion = to.getOrigin() - from.getOrigin();
  cb.rejectLeaving = true;
  world.convexSweepTest(&shape, from, to, cb, 0.0f);
  // 1 means the full motion is free; the outputs are left untouched, so callers must check the
  // fraction or preset them.
  if (!cb.object) return 1.0f;
  // A normal of almost no length cannot be normalised, so straight up stands in for it.
  if (normal) *normal = cb.normal.fuzzyZero() ? btVector3(0, 1, 0) : cb.normal.normalized();
  if (point) *point = cb.point;
  if (hitObject) *hitObject = cb.object;
  return cb.m_closestHitFraction;
}

}  // namespace Engine::Physics
