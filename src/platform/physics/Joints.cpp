// Joints between bodies: Bullet cone-twist and hinge constraints behind JointId handles.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/WorldImpl.h"

namespace Engine::Physics {
namespace {

constexpr std::uint32_t kMaxJoints = 1u << 20;

// A frame at `anchor` with `axis` as the joint's axis: Bullet twists a cone-twist joint about the
// frame's X axis and turns a hinge about its Z axis.
btTransform WorldFrame(JointKind kind, Vector3 anchor, Vector3 axis) {
  // Normalizing needs a non-zero axis; AddJoint has already refused lengths below 1e-6.
  const btVector3 main = ToBt(glm::normalize(axis));
  btVector3 p, q;
  btPlaneSpace1(main, p, q);
  // p and q are perpendicular to the axis and to each other. Both orders are cyclic shifts of
  // (main, p, q), so the frame stays right-handed for either kind.
  const btVector3 x = kind == JointKind::Hinge ? p : main;
  const btVector3 y = kind == JointKind::Hinge ? q : p;
  const btVector3 z = kind == JointKind::Hinge ? main : q;
  // The constructor takes rows, so listing the x parts first puts the three axes in the columns.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(anchor));
}

float Radians(float degrees) { return degrees * SIMD_PI / 180.0f; }

// Expresses one world frame in each body's space, so the joint starts unstrained and its limits
// count from the current pose. With unrotated bodies at heights 1 and 2 and an anchor at 1.5, the
// local anchors lie at +0.5 and -0.5.
std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDesc& desc, btRigidBody& a, btRigidBody& b) {
  const btTransform world = WorldFrame(desc.kind, desc.anchor, desc.axis);
  const btTransform frameA = a.getWorldTransform().inverse() * world;
  const btTransform frameB = b.getWorldTransform().inverse() * world;
  if (desc.kind == JointKind::Hinge) {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    hinge->setLimit(Radians(desc.minAngle), Radians(desc.maxAngle));
    return hinge;
  }
  auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  const float swing = Radians(std::clamp(desc.swingLimit, 0.0f, 180.0f));
  // Equal swing spans make a round cone; 45 degrees allows about 0.785 rad to each side.
  cone->setLimit(swing, swing, Radians(std::clamp(desc.twistLimit, 0.0f, 180.0f)));
  return cone;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

JointSlot* PhysicsWorld::Impl::FindJoint(JointId id) {
  // A reused slot has a new generation, so an old id finds nothing.
  if (!jointIds.Matches(id.index, id.generation)) return nullptr;
  JointSlot& joint = joints[id.index];
  return joint.alive ? &joint : nullptr;
}

void PhysicsWorld::Impl::SyncJoint(JointSlot& joint) {
  const BodySlot* a = Find(joint.a);
  const BodySlot* b = Find(joint.b);
  // Bullet holds the constraint only while both bodies are enabled and at least one is dynamic;
  // otherwise the joint lives on outside the world.
  const bool wanted = a && b && a->enabled && b->enabled &&
                      (a->type == BodyType::Dynamic || b->type == BodyType::Dynamic);
  if (wanted == joint.inWorld) return;
  if (wanted) {
    world.addConstraint(joint.constraint.get(), !joint.collideConnected);
  } else {
    world.removeConstraint(joint.constraint.get());
  }
  joint.inWorld = wanted;
}

void PhysicsWorld::Impl::DropJoint(JointSlot& joint) {
  // The world must let go of the constraint before it is destroyed below.
  if (joint.inWorld) world.removeConstraint(joint.constraint.get());
  for (BodyId body : {joint.a, joint.b}) {
    if (BodySlot* slot = Find(body)) std::erase(slot->joints, joint.id);
  }
  joint.constraint.reset();
  joint.inWorld = false;
  joint.alive = false;
  jointIds.Release(joint.id.index);
  --liveJoints;
}

void PhysicsWorld::Impl::SyncJointsOf(const BodySlot& body) {
  // The unchecked dereference relies on DropJoint erasing the id from both bodies' lists.
  for (JointId id : body.joints) SyncJoint(*FindJoint(id));
}

// Call this while Find still resolves the body: DropJoint shortens the list through Find, and that
// is what ends the loop.
void PhysicsWorld::Impl::DropJointsOf(BodySlot& body) {
  while (!body.joints.empty()) DropJoint(*FindJoint(body.joints.back()));
}

JointId PhysicsWorld::AddJoint(const JointDesc& desc) {
  Impl& w = *impl_;
  BodySlot* a = w.Find(desc.a);
  BodySlot* b = w.Find(desc.b);
  // The finite checks are needed because a NaN length would pass the comparison with 1e-6.
  if (!a || !b || a == b || !Finite(desc.anchor) || !Finite(desc.axis) || glm::length(desc.axis) < 1e-6f) {
    Log::Error("[PhysicsWorld::AddJoint] a joint needs two different bodies, an anchor and an axis");
    return {};
  }
  const auto [index, generation] = w.jointIds.Acquire(kMaxJoints);
  if (generation == 0) {
    Log::Error("[PhysicsWorld::AddJoint] too many joints");
    return {};
  }
  // A released index reuses its slot; only an index one past the end adds one.
  if (index == w.joints.size()) w.joints.emplace_back();
  JointSlot& joint = w.joints[index];
  joint.constraint = MakeConstraint(desc, *a->body, *b->body);
  joint.id = JointId{index, generation};
  joint.a = desc.a;
  joint.b = desc.b;
  joint.alive = true;
  joint.inWorld = false;
  joint.collideConnected = desc.collideConnected;
  a->joints.push_back(joint.id);
  b->joints.push_back(joint.id);
  ++w.liveJoints;
  // The slot starts outside the world, and this adds it if the bodies' state allows.
  w.SyncJoint(joint);
  return joint.id;
}

void PhysicsWorld::RemoveJoint(JointId id) {
  if (JointSlot* joint = impl_->FindJoint(id)) impl_->DropJoint(*joint);
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->FindJoint(id) != nullptr; }

std::size_t PhysicsWorld::JointCount() const { return impl_->liveJoints; }

}  // namespace Engine::Physics
