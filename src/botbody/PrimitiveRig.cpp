/*
 * Poses a body made of boxes from a few goals. Bind records the pivots and limb lengths of the
 * rest layout once; Apply then computes each pose from that rest data and not from the previous
 * pose, so errors do not build up. Apply does nothing until Bind has found every bone it needs.
 */
#include "botbody/PrimitiveRig.h"

#include "botbody/LimbSolver.h"
#include "damage/HumanoidBody.h"

namespace {

// The lowest point of a bone's box at rest: where a limb's last piece ends.
float BottomOf(const BoneLayout& bone) { return bone.center.y - bone.size.y * 0.5f; }

}  // namespace

bool PrimitiveRig::BindBone(const HumanoidBody& bones, const CharacterBodyLayout& layout, HumanBodyBones id,
                            Bone& out) {
  const BoneLayout* bone = layout.Find(id);
  Engine::GameObject* object = bones.GetBoneTransform(id);
  if (!bone || !object) return false;
  out.object = *object;
  out.center = bone->center;
  // A bone without a parent has no joint to turn about, so it pivots at the bottom centre of its
  // box.
  out.pivot = bone->parent.empty() ? Engine::Vector3(bone->center.x, BottomOf(*bone), bone->center.z) : bone->joint.anchor;
  return true;
}

bool PrimitiveRig::BindLimb(const HumanoidBody& bones, const CharacterBodyLayout& layout, HumanBodyBones upper,
                            HumanBodyBones lower, Engine::Vector3 pole, Limb& out) {
  if (!BindBone(bones, layout, upper, out.upperBone) || !BindBone(bones, layout, lower, out.lowerBone)) return false;
  out.root = out.upperBone.pivot;
  out.upper = glm::length(out.lowerBone.pivot - out.upperBone.pivot);
  // Measured straight down from the joint: a pivot at 1.1 over a box centred at 0.95 and 0.3 high
  // gives 0.3.
  out.lower = out.lowerBone.pivot.y - BottomOf(*layout.Find(lower));
  out.pole = pole;
  // SolveLimb divides by the upper length, so limbs of a centimetre or less are refused.
  return out.upper > 0.01f && out.lower > 0.01f;
}

bool PrimitiveRig::Bind(const HumanoidBody& bones, const CharacterBodyLayout& layout) {
  using B = HumanBodyBones;
  // The chain stops at the first failure, leaving later bones unbound. The poles bend the elbows
  // down, outward and back, and the knees forward.
  bound_ = BindBone(bones, layout, B::Spine, torso_) && BindBone(bones, layout, B::Head, head_) &&
           BindLimb(bones, layout, B::LeftUpperArm, B::LeftLowerArm, {-0.4f, -1.0f, -0.2f}, arms_[0]) &&
           BindLimb(bones, layout, B::RightUpperArm, B::RightLowerArm, {0.8f, -1.0f, -0.3f}, arms_[1]) &&
           BindLimb(bones, layout, B::LeftUpperLeg, B::LeftLowerLeg, {0.0f, 0.0f, 1.0f}, legs_[0]) &&
           BindLimb(bones, layout, B::RightUpperLeg, B::RightLowerLeg, {0.0f, 0.0f, 1.0f}, legs_[1]);
  hips_ = torso_.pivot;
  neck_ = head_.pivot;
  return bound_;
}

// Carries a rest point along with the chest, turning it about the hips after they sink. With no
// turn and a drop of 0.1 a shoulder simply lies 0.1 lower.
Engine::Vector3 PrimitiveRig::OnTorso(Engine::Vector3 restPoint, const RigGoals& goals) const {
  const Engine::Vector3 hips = hips_ - Engine::Vector3(0.0f, goals.hipDrop, 0.0f);
  return hips + goals.torso * (restPoint - hips_);
}

void PrimitiveRig::Place(const Bone& bone, Engine::Vector3 pivot, Engine::Quaternion rotation) {
  if (Engine::GameObject* object = bone.object.Get()) {
    // The object's origin is the box centre, so the offset from pivot to centre is rotated too;
    // this keeps the joint fixed while the box turns.
    object->transform().SetLocalPositionAndRotation(pivot + rotation * (bone.center - bone.pivot), rotation);
  }
}

// The lower bone starts at the solved joint, so the two pieces stay connected even when the target
// is out of reach.
void PrimitiveRig::PoseLimb(const Limb& limb, Engine::Vector3 root, Engine::Vector3 target, Engine::Vector3 front) {
  const LimbSolution s = SolveLimb(root, target, limb.upper, limb.lower, limb.pole);
  Place(limb.upperBone, root, PointBone(s.joint - root, front));
  Place(limb.lowerBone, s.joint, PointBone(s.end - s.joint, front));
}

void PrimitiveRig::Apply(const RigGoals& goals) {
  if (!bound_) return;
  const Engine::Vector3 drop(0.0f, goals.hipDrop, 0.0f);
  Place(torso_, hips_ - drop, goals.torso);
  // The head's turn is relative to the chest, so it is applied after the torso's.
  Place(head_, OnTorso(neck_, goals), goals.torso * goals.head);
  const Engine::Vector3 torsoFront = goals.torso * Engine::Vec3::Forward;
  for (int side = 0; side < 2; ++side) {
    PoseLimb(arms_[side], OnTorso(arms_[side].root, goals), goals.hands[side], torsoFront);
    // The legs hang from the pelvis, which sinks but does not turn with the chest.
    PoseLimb(legs_[side], legs_[side].root - drop, goals.feet[side], Engine::Vec3::Forward);
  }
}
