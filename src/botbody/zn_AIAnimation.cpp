#include "botbody/zn_AIAnimation.h"

#include <algorithm>
#include <cmath>

#include "botbody/IKController.h"
#include "damage/HumanoidBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Where the weapon's line of sight starts at rest, on the torso: at the right cheek, so that the
// stock meets the shoulder.
const Vector3 kWeaponAnchor{0.14f, 1.43f, 0.1f};
constexpr float kPoseEase = 10.0f;        // 1/s, how fast the weapon's pose follows the state
constexpr float kKickDecay = 12.0f;       // 1/s
constexpr float kKickDegrees = 5.0f;      // the muzzle's climb at a shot
constexpr float kKickBack = 0.03f;        // metres the weapon comes back at a shot
constexpr float kLeanPerSpeed = 3.0f;     // degrees of forward lean per m/s
constexpr float kMaxLean = 12.0f;         // degrees
constexpr float kHitDegrees = 12.0f;      // the torso's rock at a hit

float Deg(float radians) { return radians * Engine::Rad2Deg; }

// Euler(-pitch, yaw, 0) without the roll's turn about nothing.
Quaternion YawPitch(float yaw, float pitch) {
  return glm::angleAxis(yaw * Engine::Deg2Rad, Engine::Vec3::Up) * glm::angleAxis(-pitch * Engine::Deg2Rad, Engine::Vec3::Right);
}
Quaternion Pitch(float degrees) { return glm::angleAxis(degrees * Engine::Deg2Rad, Engine::Vec3::Right); }

// The weapon's pose against the line of sight in each upper state, and while a grenade is thrown
// (the weapon hangs in the left hand).
const Quaternion kIdlePose = Engine::Euler(25.0f, -8.0f, 0.0f);
const Quaternion kReloadPose = Engine::Euler(22.0f, -10.0f, 35.0f);
const Quaternion kHoldPointPose = Engine::Euler(40.0f, -30.0f, 0.0f);
const Quaternion kThrowPose = Engine::Euler(50.0f, 0.0f, 0.0f);

}  // namespace

void zn_AIAnimation::Bind(const HumanoidBody& bones, const CharacterBodyLayout& layout, const BotGait& gait) {
  bones_.Bind(bones, layout);
  body_ = bones.gameObject();
  gait_ = Gait(gait);
  renderers_.clear();
  for (const BoneLayout& bone : layout.bones) {
    const Engine::GameObject* object = bones.GetBoneTransform(bone.bone);
    if (auto* renderer = object ? object->GetComponent<Engine::Render::MeshRenderer>() : nullptr) {
      renderers_.emplace_back(renderer);
    }
  }
}

void zn_AIAnimation::Init(Source::Scripts::AI::BotController&, Source::Scripts::AI::IBotHealth&) {
  // A respawned body starts from a new bot's pose and cycle; the weapon's type is already set.
  gait_.Restart();
  upper_ = UpperState::Idle;
  hasLastPosition_ = false;
  lookWeight_ = lookBody_ = lookHead_ = 0.0f;
  lookClamp_ = 0.5f;
  lookAt_ = Vector3(0.0f);
  handWeight_[0] = handWeight_[1] = 0.0f;
  handGoal_[0] = handGoal_[1] = Vector3(0.0f);
  weaponOffset_ = Engine::Identity();
  kick_ = 0.0f;
  throwTime_ = -1.0f;
  hitTime_ = -1.0f;
  hitSign_ = 1.0f;
  reloadTime_ = 0.0f;
  pendingSeconds_ = 0.0f;
  SetEnabled(true);
}

void zn_AIAnimation::SetUpperState(UpperState state) {
  upper_ = state;
  if (state == UpperState::Fire) kick_ = 1.0f;
  if (state == UpperState::Reload) reloadTime_ = 0.0f;
}

void zn_AIAnimation::PlayGrenadeThrow() { throwTime_ = 0.0f; }

void zn_AIAnimation::PlayHit(Vector3 from) {
  hitTime_ = 0.0f;
  const Vector3 local = transform().InverseTransformPoint(from);
  hitSign_ = local.z >= 0.0f ? 1.0f : -1.0f;
}

void zn_AIAnimation::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float, float clampWeight) {
  lookWeight_ = Engine::Clamp01(weight);
  lookBody_ = Engine::Clamp01(bodyWeight);
  lookHead_ = Engine::Clamp01(headWeight);
  lookClamp_ = Engine::Clamp01(clampWeight);
}

void zn_AIAnimation::SetHandGoal(int side, float weight, Vector3 world) {
  handWeight_[side] = Engine::Clamp01(weight);
  handGoal_[side] = world;
}

Vector3 zn_AIAnimation::ToBody(Vector3 world) const { return Vector3(worldToBody_ * Engine::Vector4(world, 1.0f)); }

zn_AIAnimation::LookAngles zn_AIAnimation::LookAtAngles() const {
  if (lookWeight_ <= 0.0f) return {};
  const Vector3 to = ToBody(lookAt_) - kWeaponAnchor;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  if (flat < 1e-4f && std::abs(to.y) < 1e-4f) return {};
  // A clamp weight of 0.5 lets the look turn at most a quarter turn from the body's front.
  const float limit = (1.0f - lookClamp_) * 180.0f;
  LookAngles a;
  a.yaw = std::clamp(Deg(std::atan2(to.x, to.z)), -limit, limit) * lookWeight_;
  a.pitch = std::clamp(Deg(std::atan2(to.y, flat)), -limit, limit) * lookWeight_;
  return a;
}

Quaternion zn_AIAnimation::UpperStateOffset() const {
  if (throwTime_ >= 0.0f) return kThrowPose;
  switch (upper_) {
    case UpperState::Idle: return kIdlePose;
    case UpperState::Fire: return Engine::Identity();
    case UpperState::Reload: return kReloadPose;
    case UpperState::HoldPoint: return kHoldPointPose;
  }
  return Engine::Identity();
}

void zn_AIAnimation::PlaceWeapon(const LookAngles& look, const RigGoals& goals, float dt) {
  Engine::GameObject* container = weaponContainer.Get();
  if (!container) return;
  weaponOffset_ = Engine::Slerp(weaponOffset_, UpperStateOffset(), dt * kPoseEase);
  const Quaternion aim = YawPitch(look.yaw, look.pitch) * weaponOffset_ * Pitch(-kKickDegrees * kick_);
  const Vector3 anchor = bones_.OnTorso(kWeaponAnchor, goals);
  container->transform().SetLocalPositionAndRotation(anchor + aim * Vector3(0.0f, 0.0f, -kKickBack * kick_), aim);
}

Vector3 zn_AIAnimation::FreeHand(int side, const RigGoals& goals) const {
  const float swing = gait_.ArmSwing(side == 0 ? -1.0f : 1.0f) * Engine::Deg2Rad;
  const float length = bones_.ArmLength(side) * 0.97f;
  const Vector3 shoulder = bones_.OnTorso(bones_.Shoulder(side), goals);
  const float out = side == 0 ? -0.05f : 0.05f;
  return shoulder + Vector3(out, -length * std::cos(swing), length * std::sin(swing));
}

Vector3 zn_AIAnimation::ThrowingHand(const RigGoals& goals) const {
  // Wind back behind the head, swing over the shoulder, follow through, return to the weapon.
  static constexpr Vector3 kKeys[] = {{0.3f, 1.2f, 0.3f}, {0.35f, 1.75f, -0.3f}, {0.25f, 1.7f, 0.55f}, {0.3f, 1.1f, 0.3f}};
  static constexpr float kTimes[] = {0.0f, 0.2f, 0.45f, 1.0f};
  const float t = std::clamp(throwTime_, 0.0f, kThrowSeconds) / kThrowSeconds;
  int i = 0;
  while (i < 2 && t > kTimes[i + 1]) ++i;
  const float u = Engine::InverseLerp(kTimes[i], kTimes[i + 1], t);
  return bones_.OnTorso(glm::mix(kKeys[i], kKeys[i + 1], u), goals);
}

void zn_AIAnimation::ReachHands(RigGoals& goals) {
  for (int side = 0; side < 2; ++side) {
    const Vector3 free = FreeHand(side, goals);
    goals.hands[side] = glm::mix(free, ToBody(handGoal_[side]), handWeight_[side]);
  }
  if (throwTime_ >= 0.0f) goals.hands[1] = ThrowingHand(goals);
  if (upper_ == UpperState::Reload && throwTime_ < 0.0f && handWeight_[0] > 0.0f) {
    // The left hand goes down to the magazine and back while the reload lasts.
    const float dip = 0.5f - 0.5f * std::cos(reloadTime_ * 5.0f);
    goals.hands[0] += Vector3(0.05f, -0.12f, -0.12f) * dip;
  }
}

bool zn_AIAnimation::Seen() const {
  for (const auto& renderer : renderers_) {
    if (const Engine::Render::MeshRenderer* r = renderer.Get(); r && r->IsVisible()) return true;
  }
  return false;
}

// Unseen bodies take their turns on different frames (by instance), so that a crowd of them costs
// the same every frame.
bool zn_AIAnimation::PoseDue() {
  if (cullingMode == CullingMode::AlwaysAnimate) return true;
  const std::uint64_t turn = static_cast<std::uint64_t>(Engine::Time::FrameCount()) + gameObject().InstanceId();
  return turn % kUnseenPoseInterval == 0 || Seen();
}

void zn_AIAnimation::LateUpdate() {
  if (!bones_.Bound()) return;
  pendingSeconds_ += Engine::Time::DeltaTime();
  if (!PoseDue()) return;
  stepSeconds_ = pendingSeconds_;
  pendingSeconds_ = 0.0f;
  Pose();
}

void zn_AIAnimation::Pose() {
  const Engine::GameObject* body = body_.Get();
  worldToBody_ = body ? body->transform().WorldToLocal() : Engine::Matrix4(1.0f);
  const float dt = stepSeconds_;
  const Vector3 position = transform().Position();
  const Vector3 moved = hasLastPosition_ ? position - lastPosition_ : Vector3(0.0f);
  lastPosition_ = position;
  hasLastPosition_ = true;
  gait_.Advance(transform().InverseTransformDirection(moved), dt);
  kick_ = std::max(0.0f, kick_ - dt * kKickDecay);
  reloadTime_ += dt;
  if (throwTime_ >= 0.0f && (throwTime_ += dt) > kThrowSeconds) throwTime_ = -1.0f;
  if (hitTime_ >= 0.0f && (hitTime_ += dt) > kHitSeconds) hitTime_ = -1.0f;

  IKController* ik = rig.Get();
  if (ik) ik->OnAnimatorIK(*this, BodyLayer);
  const LookAngles look = LookAtAngles();
  RigGoals goals;
  goals.hipDrop = gait_.HipDrop(bones_.LegLength());
  const float lean = std::min(kMaxLean, gait_.Speed() * kLeanPerSpeed);
  const float rock = hitTime_ >= 0.0f ? -hitSign_ * kHitDegrees * (1.0f - hitTime_ / kHitSeconds) : 0.0f;
  goals.torso = YawPitch(look.yaw * lookBody_, look.pitch * lookBody_) * Pitch(lean + rock);
  goals.head = glm::inverse(goals.torso) * YawPitch(look.yaw * lookHead_, look.pitch * lookHead_);
  PlaceWeapon(look, goals, dt);
  if (ik) ik->OnAnimatorIK(*this, HandsLayer);
  ReachHands(goals);
  for (int side = 0; side < 2; ++side) {
    const Vector3 hip = bones_.Hip(side);
    goals.feet[side] = Vector3(hip.x, 0.0f, hip.z) + gait_.FootOffset(side == 0 ? -1.0f : 1.0f);
  }
  bones_.Apply(goals);
}
