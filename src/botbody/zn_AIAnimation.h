#pragma once
// A bot's procedural animation over its body of boxes. Each frame, after the bot has moved and
// turned: the walk or run cycle from the distance covered (the stride follows the ground speed,
// so a planted foot stays put), the upper body's pose by state (Idle, Fire with its kick, Reload,
// HoldPoint) and weapon type, the hit reaction and the grenade throw, and the look-at and hand
// goals that the rig (IKController) sets once per layer, as an animator asks a rig for inverse
// kinematics. The weapon is held in both hands (one for a pistol) by reaching the limbs to the
// model's grip and left-hand point.
//
// A body that no camera drew in the last frame (every body of a headless run) is posed only every
// third frame, each time with the time and distance gathered since its last pose, so that the gait
// and the timed poses stay where they would be. The hit boxes are the bones themselves, so bullets
// meet the body where it stands either way; only how smoothly an unseen body moves is given up.
#include <vector>

#include "bots/BotParts.h"
#include "botbody/Gait.h"
#include "botbody/PrimitiveRig.h"
#include "catalogue/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Components.h"

class IKController;

class zn_AIAnimation : public Engine::Component, public Source::Scripts::AI::IBotAnimation {
 public:
  using UpperState = Source::Scripts::AI::BotUpperState;

  // The animator's layers the rig is asked about, in this order each frame.
  static constexpr int BodyLayer = 0;
  static constexpr int HandsLayer = 1;
  // Seconds of the grenade throw and of the hit reaction.
  static constexpr float kThrowSeconds = 1.0f;
  static constexpr float kHitSeconds = 0.3f;
  // Frames between the poses of a body no camera shows.
  static constexpr int kUnseenPoseInterval = 3;

  // Whether a body no camera shows is posed less often (as an animator culls what no renderer
  // shows), or every frame regardless.
  enum class CullingMode { ReduceUnseen, AlwaysAnimate };
  CullingMode cullingMode = CullingMode::ReduceUnseen;

  // Set by the bot builder.
  Engine::Ref<Engine::GameObject> weaponContainer;  // a child of the body: the weapon model's parent
  Engine::Ref<IKController> rig;

  // Binds the body's bones; the gait's tuning is the template's.
  void Bind(const HumanoidBody& bones, const CharacterBodyLayout& layout, const BotGait& gait);

  void Init(Source::Scripts::AI::BotController& bot, Source::Scripts::AI::IBotHealth& health) override;
  void SetUpperState(UpperState state) override;
  void Disable() override { SetEnabled(false); }
  void SetWeaponTypeState(GunType type) { weaponType_ = type; }
  void PlayGrenadeThrow();
  // A hit that did not kill, from the world position `from`.
  void PlayHit(Engine::Vector3 from);

  UpperState CurrentUpperState() const { return upper_; }
  GunType WeaponTypeState() const { return weaponType_; }
  const Gait& Locomotion() const { return gait_; }
  // Seconds this pose advances the animation by: the frame's time, or more when frames were
  // skipped since the last pose. Valid while the rig is asked for its goals.
  float StepSeconds() const { return stepSeconds_; }

  // The goals the rig sets (the animator's inverse-kinematics calls).
  void SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);
  void SetLookAtPosition(Engine::Vector3 world) { lookAt_ = world; }
  // The hand goals take world positions; a weight of 0 leaves the hand to the animation.
  void SetHandGoal(int side, float weight, Engine::Vector3 world);

  void LateUpdate() override;

 private:
  struct LookAngles {
    float yaw = 0.0f, pitch = 0.0f;  // degrees, body space
  };
  LookAngles LookAtAngles() const;
  Engine::Quaternion UpperStateOffset() const;
  void PlaceWeapon(const LookAngles& look, const RigGoals& goals, float dt);
  void ReachHands(RigGoals& goals);
  Engine::Vector3 FreeHand(int side, const RigGoals& goals) const;
  Engine::Vector3 ThrowingHand(const RigGoals& goals) const;
  // World to body space with the frame's pose, taken once at the start of LateUpdate.
  Engine::Vector3 ToBody(Engine::Vector3 world) const;
  bool Seen() const;
  bool PoseDue();
  void Pose();

  PrimitiveRig bones_;
  Gait gait_{BotGait{}};
  Engine::Ref<Engine::GameObject> body_;
  std::vector<Engine::Ref<Engine::Render::MeshRenderer>> renderers_;  // the bones' boxes
  float stepSeconds_ = 0.0f;
  float pendingSeconds_ = 0.0f;  // time since the last pose
  Engine::Matrix4 worldToBody_{1.0f};
  UpperState upper_ = UpperState::Idle;
  GunType weaponType_ = GunType::Machinegun;
  Engine::Vector3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;

  float lookWeight_ = 0.0f, lookBody_ = 0.0f, lookHead_ = 0.0f, lookClamp_ = 0.5f;
  Engine::Vector3 lookAt_{0.0f};
  float handWeight_[2]{};
  Engine::Vector3 handGoal_[2]{};

  Engine::Quaternion weaponOffset_ = Engine::Identity();  // eased toward the state's pose
  float kick_ = 0.0f;       // 1 at a shot, decaying
  float throwTime_ = -1.0f; // seconds into the throw, −1 when not throwing
  float hitTime_ = -1.0f;
  float hitSign_ = 1.0f;    // +1 hit from the front: the torso rocks back
  float reloadTime_ = 0.0f;
};
