#pragma once
// The player's body: its hit boxes (one per bone collider, multiplier 10 on the head), its
// physics bodies (kinematic while the body is animated, simulated as a ragdoll after death until
// it settles, then frozen where it lies) and the respawn countdown that runs on the dead body.
#include <array>
#include <string_view>
#include <vector>

#include "damage/RagdollSettling.h"
#include "damage/zn_BodyPart.h"
#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

class zn_PlayerAnimation;

class zn_BodyPartManager : public Engine::Component {
 public:
  static constexpr std::string_view HitBoxTag = "BodyPart";
  static constexpr float HeadMultiplier = 10.0f;  // every other box deals the damage as it comes
  static constexpr float RemoveAfterRoundSeconds = 5.0f;
  static constexpr float RemoveRemoteBodySeconds = 10.0f;
  // The hit boxes made for every character, in this order (a box's index is its identifier).
  static constexpr std::array StandardHitBoxBones = {
      HumanBodyBones::LeftUpperLeg,  HumanBodyBones::LeftLowerLeg,  HumanBodyBones::RightUpperLeg,
      HumanBodyBones::RightLowerLeg, HumanBodyBones::Spine,         HumanBodyBones::LeftUpperArm,
      HumanBodyBones::LeftLowerArm,  HumanBodyBones::Head,          HumanBodyBones::RightUpperArm,
      HumanBodyBones::RightLowerArm,
  };

  std::vector<BodyHitBox> HitBoxs;  // a box's index is its identifier
  std::vector<Engine::Ref<Engine::Rigidbody>> rigidBodys;
  bool ApplyVelocityToRagdoll = true;
  Engine::Ref<zn_PlayerAnimation> PlayerAnimation;
  Engine::Ref<Engine::GameObject> RightHand;
  Engine::Ref<Engine::GameObject> PelvisBone;
  Engine::Ref<Engine::GameObject> KillCameraCache;  // the kill camera of the last death, if any
  Engine::Vector3 Velocity{0.0f};                   // handed to the ragdoll
  Team RespawnTeam = Team::None;                    // the side the player comes back on

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Rebuilds the hit boxes from the character's bones (the ten bones of the standard layout).
  void SetUpHitBoxes();
  void CreateHitBox(HumanBodyBones bone);
  void RegisterHitBox(const BodyHitBox& hitBox);
  // The hit box with that identifier, or null.
  const BodyHitBox* GetHitBox(int identifier) const;
  // Refills rigidBodys with every physics body under the body.
  void GetRigidBodys();
  void SetKinematic(bool kinematic);
  // Takes RightHand and PelvisBone from the character.
  void SetThirdCharacter();
  // The local player's death: the body falls as a ragdoll from `velocity`; `netRoot` (the weapon
  // in the hand, may be null) stays in the dead hand. Then the respawn countdown or, in modes that
  // respawn at the round's end, the body's removal.
  void SetLocalRagdoll(Engine::Vector3 hitPos, Engine::GameObject* netRoot, Engine::Vector3 velocity, bool isExplosion);
  void Ragdolled(Engine::Vector3 hitPos, bool isExplosion, bool autoDestroy);
  // Every hit-box collider ignores the local player's capsule.
  void IgnorePlayerCollider();
  void IgnoreCollisionsWith(Engine::Collider& other);
  void DisableLocalRagdoll();
  bool IsRagdolled() const { return ragdolled_; }

 private:
  Engine::Routine RespawnCountdown();
  // The match ended while the player was down: the countdown, the kill camera's panel and the
  // respawn fade leave the screen to the summary, and the body stays where it fell.
  void StandDown();
  // The player is back: the dead body, its kill camera and its countdown go.
  void RemoveDeadBody();

  bool ragdolled_ = false;
  // The dead body lies frozen once it settled, as a dead bot's does, until it goes at the respawn.
  RagdollSettling settling_;
  bool frozen_ = false;
  double respawnAt_ = -1.0;  // game time of the respawn request while the countdown runs
  bool respawnFadeShown_ = false;
  Engine::Subscription waitingForSpawn_;
};
