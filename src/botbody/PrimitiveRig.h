#pragma once
// Poses a body of rigid boxes (the character layout: a torso with head, two-piece arms and legs,
// every bone a sibling under "Body") from a few goals: the torso's turn about the hips, the head's
// turn, and where each hand and foot should be. Arms and legs reach their goals through two-bone
// inverse kinematics, so a planted foot stays where it is and the hands stay on the weapon.
// Everything is in body space (the bot's own, feet at 0, facing +Z).
#include <array>

#include "damage/CharacterBodyLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class HumanoidBody;

struct RigGoals {
  float hipDrop = 0.0f;                              // metres the torso sinks
  Engine::Quaternion torso = Engine::Identity();     // about the hips
  Engine::Quaternion head = Engine::Identity();      // about the neck, on top of the torso's turn
  Engine::Vector3 hands[2]{};                        // left, right
  Engine::Vector3 feet[2]{};                         // left, right: the sole's centre
};

class PrimitiveRig {
 public:
  // False (and the rig does nothing) when the body lacks one of the bones a limb needs.
  bool Bind(const HumanoidBody& bones, const CharacterBodyLayout& layout);
  bool Bound() const { return bound_; }

  // Writes every bone's transform.
  void Apply(const RigGoals& goals);

  // The rest pose's landmarks, body space.
  Engine::Vector3 Shoulder(int side) const { return arms_[side].root; }  // 0 left, 1 right
  Engine::Vector3 Hip(int side) const { return legs_[side].root; }
  float ArmLength(int side) const { return arms_[side].upper + arms_[side].lower; }
  float LegLength() const { return legs_[0].upper + legs_[0].lower; }
  Engine::Vector3 HipsPivot() const { return hips_; }
  Engine::Vector3 Neck() const { return neck_; }
  // Where a point fixed to the torso at rest is once the torso takes `goals`' turn and drop.
  Engine::Vector3 OnTorso(Engine::Vector3 restPoint, const RigGoals& goals) const;

 private:
  struct Bone {
    Engine::Ref<Engine::GameObject> object;
    Engine::Vector3 pivot{0.0f};   // the joint it turns about, rest pose
    Engine::Vector3 center{0.0f};  // rest pose
  };
  struct Limb {
    Bone upperBone, lowerBone;
    Engine::Vector3 root{0.0f};   // shoulder or hip
    float upper = 0.0f, lower = 0.0f;
    Engine::Vector3 pole{0.0f};   // which way the elbow or knee bends
  };
  static bool BindBone(const HumanoidBody& bones, const CharacterBodyLayout& layout, HumanBodyBones id, Bone& out);
  bool BindLimb(const HumanoidBody& bones, const CharacterBodyLayout& layout, HumanBodyBones upper,
                HumanBodyBones lower, Engine::Vector3 pole, Limb& out);
  static void Place(const Bone& bone, Engine::Vector3 pivot, Engine::Quaternion rotation);
  static void PoseLimb(const Limb& limb, Engine::Vector3 root, Engine::Vector3 target, Engine::Vector3 front);

  bool bound_ = false;
  Bone torso_, head_;
  Engine::Vector3 hips_{0.0f}, neck_{0.0f};
  std::array<Limb, 2> arms_, legs_;
};
