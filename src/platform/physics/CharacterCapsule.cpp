#include "platform/physics/CharacterCapsule.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/WorldImpl.h"

namespace Engine::Physics {

struct CharacterCapsule::ShapeHolder {
  btCapsuleShape capsule;
  ShapeHolder(float radius, float height) : capsule(radius, std::max(0.0f, height - 2 * radius)) {}
};

namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

// Pushes a capsule out of what it overlaps (after teleports, resizes or a body moving into it).
struct Penetration : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld::Impl* world = nullptr;
  const btCollisionObject* self = nullptr;   // the capsule's own body, skipped
  const btCollisionObject* probe = nullptr;  // the capsule shape being tested
  std::uint32_t mask = 0;
  bool movingOnly = false;  // leave static bodies out
  btVector3 push{0, 0, 0};
  float deepest = 0.0f;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (movingOnly) {
      const BodySlot* slot = world->Find(PhysicsWorld::Impl::IdOf(object));
      if (slot && slot->type == BodyType::Static) return false;
    }
    return world->Accepts(object, mask, QueryTriggerInteraction::Ignore, self);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float depth = cp.getDistance();
    if (depth >= 0.0f) return 0;
    // The normal points from the second object towards the first one; Bullet may report the
    // probe second (compound and concave shapes swap the pair).
    const btVector3 n = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    if (depth < deepest) {
      deepest = depth;
      push = n * -depth;
    }
    return 0;
  }
};

}  // namespace

CharacterCapsule::CharacterCapsule(PhysicsWorld& world, const CharacterSettings& settings, Vector3 position)
    : world_(world), settings_(settings), position_(position) {
  settings_.radius = std::max(0.01f, settings_.radius);
  settings_.height = std::max(settings_.height, 2 * settings_.radius);
  settings_.skinWidth = std::clamp(settings_.skinWidth, 0.001f, settings_.radius * 0.5f);
  SetSlopeLimit(settings_.slopeLimit);
  shape_ = std::make_unique<ShapeHolder>(settings_.radius, settings_.height);
  BodyDesc desc;
  desc.shape = ShapeDesc::Capsule(settings_.radius, settings_.height);
  desc.type = BodyType::Kinematic;
  desc.layer = settings_.layer;
  desc.position = position_ + settings_.center;
  desc.userData = settings_.userData;
  body_ = world_.AddBody(desc);
}

CharacterCapsule::~CharacterCapsule() {
  if (body_) world_.RemoveBody(body_);
}

void CharacterCapsule::SetSlopeLimit(float degrees) {
  resting_ = false;
  settings_.slopeLimit = std::clamp(degrees, 0.0f, 89.0f);
  cosSlope_ = std::cos(glm::radians(settings_.slopeLimit)) - 1e-4f;
}

std::uint32_t CharacterCapsule::Mask() const { return world_.Matrix().Row(settings_.layer); }

void CharacterCapsule::SetPosition(Vector3 position) {
  position_ = position;
  grounded_ = false;
  resting_ = false;
  world_.SetPose(body_, position_ + settings_.center, Quaternion(1, 0, 0, 0));
}

CharacterCapsule::Hit CharacterCapsule::Sweep(Vector3 centre, Vector3 delta) const {
  Hit result;
  const float length = glm::length(delta);
  if (length < kTiny) return result;
  const PhysicsWorld::Impl& w = world_.impl();
  const btTransform from(btQuaternion::getIdentity(), ToBt(centre));
  const btTransform to(btQuaternion::getIdentity(), ToBt(centre + delta));
  const btCollisionObject* self = nullptr;
  if (const BodySlot* slot = w.Find(body_)) self = slot->body.get();
  btVector3 normal, point;
  const btCollisionObject* object = nullptr;
  const float fraction = w.SweepConvex(shape_->capsule, from, to, Mask(), self, &normal, &point, &object);
  if (fraction >= 1.0f) {
    result.travel = length;
    return result;
  }
  result.hit = true;
  // Stop short of the surface by the skin, measured along the normal.
  const float approach = -glm::dot(FromBt(normal), delta / length);
  const float back = approach > 0.05f ? settings_.skinWidth / approach : settings_.skinWidth;
  result.travel = std::max(0.0f, fraction * length - back);
  result.normal = FromBt(normal);
  result.point = FromBt(point);
  // Asked of the body's own kind: Bullet also files moved bodies that carry no motion as static.
  const BodySlot* hitSlot = object ? w.Find(PhysicsWorld::Impl::IdOf(object)) : nullptr;
  result.onStatic = hitSlot && hitSlot->type == BodyType::Static;
  return result;
}

bool CharacterCapsule::StandsOn(const Hit& hit, Vector3 centre) const {
  if (!hit.hit) return false;
  if (Walkable(hit.normal)) return true;
  // Only contacts under the lower hemisphere's centre can be an edge the feet rest on.
  const float lowerSphere = centre.y - (settings_.height / 2 - settings_.radius);
  if (hit.point.y > lowerSphere) return false;
  // The surface carrying the edge lies against the horizontal push of the contact normal.
  Vector3 across(-hit.normal.x, 0.0f, -hit.normal.z);
  const float len = glm::length(across);
  across = len > kTiny ? across / len * 0.02f : Vector3(0.0f);
  const Vector3 probe = hit.point + across;
  const PhysicsWorld::Impl& w = world_.impl();
  const BodySlot* slot = w.Find(body_);
  btVector3 normal;
  if (!w.RayIgnoring(ToBt(probe + Vector3(0, 0.05f, 0)), ToBt(probe - Vector3(0, 0.1f, 0)), Mask(),
                     slot ? slot->body.get() : nullptr, &normal, nullptr)) {
    return false;
  }
  return Walkable(FromBt(normal));
}

Vector3 CharacterCapsule::Slide(Vector3 centre, Vector3 motion, bool flattenWalls, unsigned& flags) {
  Vector3 remaining = motion;
  const Vector3 original = motion;
  for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
    const Hit hit = Sweep(centre, remaining);
    const float length = glm::length(remaining);
    centre += remaining / length * hit.travel;
    if (!hit.hit) break;
    Vector3 n = hit.normal;
    if (Walkable(n)) {
      flags |= CollisionBelow;
    } else if (n.y < -0.5f) {
      flags |= CollisionAbove;
    } else {
      flags |= CollisionSides;
      // Walls and too-steep slopes block horizontally; they never lift the capsule.
      if (flattenWalls) {
        n.y = 0.0f;
        const float nl = glm::length(n);
        n = nl > kTiny ? n / nl : hit.normal;
      }
    }
    const bool wall = !Walkable(n) && n.y >= -0.5f;
    remaining *= (length - hit.travel) / length;
    remaining -= n * glm::dot(remaining, n);
    if (flattenWalls && wall) remaining.y = 0.0f;
    // Never slide back against the requested motion (corners would jitter).
    if (glm::dot(remaining, original) <= 0.0f) break;
  }
  return centre;
}

bool CharacterCapsule::RecoverFromPenetration(bool movingOnly) {
  const PhysicsWorld::Impl& w = world_.impl();
  const BodySlot* slot = w.Find(body_);
  if (!slot) return false;
  bool pushed = false;
  // Pushes move the capsule by its depth at most, so the search stays within a capsule's height.
  const Vector3 centre = position_ + settings_.center;
  w.BeforeQuery(Mask(), QueryRegion{centre, centre, settings_.height});
  btCollisionObject probe;
  probe.setCollisionShape(&shape_->capsule);
  for (int i = 0; i < 4; ++i) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position_ + settings_.center)));
    Penetration cb;
    cb.world = &w;
    cb.self = slot->body.get();
    cb.probe = &probe;
    cb.mask = Mask();
    cb.movingOnly = movingOnly;
    const_cast<btDiscreteDynamicsWorld&>(w.world).contactTest(&probe, cb);
    if (cb.deepest >= -1e-4f) break;
    position_ += FromBt(cb.push) * 1.01f;
    pushed = true;
  }
  return pushed;
}

bool CharacterCapsule::Overlaps(Vector3 position) const {
  const PhysicsWorld::Impl& w = world_.impl();
  const BodySlot* slot = w.Find(body_);
  w.BeforeQuery(Mask(), QueryRegion{position + settings_.center, position + settings_.center, settings_.height / 2});
  btCollisionObject probe;
  probe.setCollisionShape(&shape_->capsule);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position + settings_.center)));
  Penetration cb;
  cb.world = &w;
  cb.self = slot ? slot->body.get() : nullptr;
  cb.probe = &probe;
  cb.mask = Mask();
  const_cast<btDiscreteDynamicsWorld&>(w.world).contactTest(&probe, cb);
  return cb.deepest < -1e-3f;
}

unsigned CharacterCapsule::Move(Vector3 motion) {
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return flags_;
  const Vector3 horizontal(motion.x, 0.0f, motion.z);
  const bool movesSideways = glm::length(horizontal) > kTiny;
  const bool pressedDown = !movesSideways && motion.y <= 0.0f;
  // At rest on static ground, only a moving body or a static one placed since can have come into
  // the capsule: the ground it stands on need not be tested again.
  const bool stillAtRest = resting_ && pressedDown && world_.StaticChanges() == restingStaticChanges_;
  const bool pushedOut = RecoverFromPenetration(stillAtRest);
  if (resting_ && pressedDown && !pushedOut) {
    restingStaticChanges_ = world_.StaticChanges();
    return flags_;
  }
  unsigned flags = CollisionNone;
  const bool wasGrounded = grounded_;
  const Vector3 start = position_ + settings_.center;
  Vector3 centre = start;
  bool onStatic = false;

  // 1. Up: the step height (when walking on the ground) and any upward motion.
  const float stepUp = wasGrounded && movesSideways ? settings_.stepOffset : 0.0f;
  const float rise = std::max(motion.y, 0.0f);
  float stepped = 0.0f;
  if (stepUp + rise > 0.0f) {
    const Hit up = Sweep(centre, Vector3(0.0f, stepUp + rise, 0.0f));
    centre.y += up.travel;
    stepped = std::min(up.travel, stepUp);
    if (up.hit && rise > 0.0f && up.travel < stepUp + rise) flags |= CollisionAbove;
  }

  // 2. Across.
  if (movesSideways) centre = Slide(centre, horizontal, true, flags);

  // 3. Down: undo the step, fall by any downward motion, and on the ground look a step further so
  //    that walking down stairs and slopes keeps the feet on them.
  const float fall = std::max(-motion.y, 0.0f);
  const float drop = stepped + fall;
  const float snap = wasGrounded && motion.y <= 0.0f ? settings_.stepOffset : 0.0f;
  bool grounded = false;
  if (drop + snap > 0.0f) {
    const Hit down = Sweep(centre, Vector3(0.0f, -(drop + snap), 0.0f));
    if (StandsOn(down, centre)) {
      centre.y -= down.travel;
      grounded = true;
      onStatic = down.onStatic;
      groundNormal_ = down.normal;
      flags |= CollisionBelow;
    } else if (down.hit && down.travel <= drop) {
      // Too steep to stand on: slide down along it with what is left of the drop.
      centre.y -= down.travel;
      const Vector3 n = down.normal;
      Vector3 rest(0.0f, -(drop - down.travel), 0.0f);
      rest -= n * glm::dot(rest, n);
      flags |= CollisionSides;
      centre = Slide(centre, rest, false, flags);
      flags &= ~static_cast<unsigned>(CollisionBelow);
    } else {
      centre.y -= std::min(drop, down.hit ? down.travel : drop);
    }
  }
  if (!grounded && (flags & CollisionBelow)) grounded = true;  // a slope met while sliding across

  position_ = centre - settings_.center;
  grounded_ = grounded;
  flags_ = flags;
  resting_ = pressedDown && wasGrounded && grounded && onStatic && !pushedOut && glm::length(centre - start) < kTiny;
  restingStaticChanges_ = world_.StaticChanges();
  world_.MoveKinematic(body_, centre, Quaternion(1, 0, 0, 0));
  return flags;
}

bool CharacterCapsule::SetHeight(float height, Vector3 center) {
  height = std::max(height, 2 * settings_.radius);
  if (height > settings_.height + kTiny) {
    // Room to grow? Sweep the current capsule up by the difference.
    const Vector3 centre = position_ + settings_.center;
    const float grow = (center.y + height / 2) - (settings_.center.y + settings_.height / 2);
    if (grow > 0.0f && Sweep(centre, Vector3(0.0f, grow + settings_.skinWidth, 0.0f)).hit) return false;
  }
  settings_.height = height;
  settings_.center = center;
  resting_ = false;
  shape_ = std::make_unique<ShapeHolder>(settings_.radius, settings_.height);
  world_.SetShape(body_, ShapeDesc::Capsule(settings_.radius, settings_.height));
  world_.SetPose(body_, position_ + settings_.center, Quaternion(1, 0, 0, 0));
  return true;
}

}  // namespace Engine::Physics
