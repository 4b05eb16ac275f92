#pragma once
// A character's bones by humanoid bone id: what an animator with a humanoid avatar offers the
// damage code (where the head is, which object is the right hand). It is disabled when the body
// becomes a ragdoll.
#include <array>

#include "damage/HumanBones.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class HumanoidBody : public Engine::Component {
 public:
  // The bone's object, or null when the character has no such bone.
  Engine::GameObject* GetBoneTransform(HumanBodyBones bone) const;
  void SetBone(HumanBodyBones bone, Engine::GameObject& object);

 private:
  std::array<Engine::Ref<Engine::GameObject>, kHumanBoneCount> bones_;
};

// The player's animation component: owns the animator and knows how fast the body moves, which a
// ragdoll made from a moving body starts with.
class zn_PlayerAnimation : public Engine::Component {
 public:
  Engine::Ref<HumanoidBody> m_Animator;
  Engine::Vector3 velocity{0.0f};  // m/s, set by the movement controller
};
