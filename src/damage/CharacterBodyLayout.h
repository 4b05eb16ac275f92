#pragma once
// The shape of a character's body (asset "Player/PlayerBody"): one box per bone, placed in the
// character's own space standing upright (feet at 0, facing +Z), with its mass and the joint that
// holds it to its parent bone when the body falls as a ragdoll.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "damage/HumanBones.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

struct BoneJointLayout {
  Engine::Physics::JointKind kind = Engine::Physics::JointKind::Ball;
  Engine::Vector3 anchor{0.0f};  // character space
  Engine::Vector3 axis{0.0f, 1.0f, 0.0f};
  float swingLimit = 30.0f;  // degrees (ball)
  float twistLimit = 15.0f;  // degrees (ball)
  float minAngle = -90.0f;   // degrees (hinge)
  float maxAngle = 0.0f;     // degrees (hinge)
};

struct BoneLayout {
  HumanBodyBones bone = HumanBodyBones::Hips;
  // The bone this one hangs from in the ragdoll; the first bone (the root) has none.
  std::string parent;
  Engine::Vector3 center{0.0f};  // character space, metres
  Engine::Vector3 size{0.2f};    // box, metres
  float mass = 5.0f;             // kg
  BoneJointLayout joint;         // ignored on the root
  Engine::Vector4 color{0.5f, 0.5f, 0.5f, 1.0f};
};

struct BoneAlias {
  HumanBodyBones bone = HumanBodyBones::Hips;
  HumanBodyBones sameAs = HumanBodyBones::Hips;  // a bone of `bones`
};

class CharacterBodyLayout {
 public:
  static constexpr std::string_view AssetName = "Player/PlayerBody";

  std::vector<BoneLayout> bones;
  // Bones without a box of their own that ride on another's (a pelvis that is the torso).
  std::vector<BoneAlias> aliases;

  const BoneLayout* Find(HumanBodyBones bone) const;

  static const CharacterBodyLayout& Instance();
  static void Override(CharacterBodyLayout layout);
  // Reads the asset and checks that every bone appears once, that parents come before their
  // children and that aliases point at a bone with a box.
  static bool FromJson(const nlohmann::json& json, CharacterBodyLayout& out, std::string& error);
};
