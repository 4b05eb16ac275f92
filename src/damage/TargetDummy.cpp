/*
 * Builds a body whose hit-box bones carry a TargetDummyPart. A part measures the distance to the
 * shooter and hands the hit, with its bone and multiplier, to the dummy's TakeHit, which settles
 * damage, armour and health, records the hit and raises the event. A blast comes in through the
 * dummy's own ReceiveDamage and joins the same path.
 */
#include "damage/TargetDummy.h"

#include <algorithm>
#include <string>

#include "damage/CharacterBuilder.h"
#include "damage/DamageRules.h"
#include "damage/HumanoidBody.h"
#include "damage/zn_BodyPartManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"

namespace {

bool ArmourCovers(HumanBodyBones bone) { return bone == HumanBodyBones::Head || bone == HumanBodyBones::Chest; }

}  // namespace

void TargetDummy::Awake() {
  Engine::GameObject& body =
      BuildCharacterBody(transform(), CharacterBodyLayout::Instance(), Engine::Physics::Layer::HitBox);
  const auto* humanoid = body.GetComponent<HumanoidBody>();
  if (!humanoid) return;
  for (HumanBodyBones bone : zn_BodyPartManager::StandardHitBoxBones) {
    Engine::GameObject* boneObject = humanoid->GetBoneTransform(bone);
    if (!boneObject) continue;
    boneObject->SetTag(std::string(zn_BodyPartManager::HitBoxTag));
    auto& part = boneObject->AddComponent<TargetDummyPart>();
    part.dummy = this;
    part.bone = bone;
    part.multiplier = bone == HumanBodyBones::Head ? zn_BodyPartManager::HeadMultiplier : 1.0f;
  }
}

void TargetDummy::TakeHit(HumanBodyBones bone, float multiplier, float distance, const DamageData& d) {
  DummyHit hit;
  hit.bone = bone;
  hit.distance = distance;
  hit.weaponId = d.GunID;
  hit.damage = static_cast<int>(DamageRules::ScaleByHitBox(d.Damage, multiplier));
  hit.toHealth = ArmourCovers(bone) ? DamageRules::AbsorbByArmor(armor_, hit.damage) : hit.damage;
  health_ -= hit.toHealth;
  ++hits_;
  // Counts the damage before armour; Restore resets neither this total nor the number of hits.
  totalDamage_ += hit.damage;
  last_ = hit;
  const bool killed = health_ < 1;
  // Restoring before the event means that listeners read full health and armour even after a
  // killing hit; what the hit did is in the record they receive.
  if (killed) Restore();
  onHit_.Raise(last_);
  if (zn_GameManager::IsLocalPlayerView(d.ActorViewID)) {
    zn_EventHandler::HitByLocalPlayer(bone == HumanBodyBones::Head, killed);
  }
}

void TargetDummy::ReceiveDamage(DamageData damageData) {
  // The hips are not covered by armour and the multiplier is 1, so the blast goes to health in
  // full, rounded down to whole points.
  TakeHit(HumanBodyBones::Hips, 1.0f, glm::distance(damageData.Direction, transform().Position()), damageData);
}

void TargetDummy::SetArmor(int points) {
  maxArmor_ = std::max(0, points);
  armor_ = maxArmor_;
}

void TargetDummy::Restore() {
  health_ = kMaxHealth;
  armor_ = maxArmor_;
}

void TargetDummyPart::ReceiveDamage(DamageData damageData) {
  // The bullet measured its fall-off from the shooter's position to this box.
  const float distance = glm::distance(damageData.Direction, transform().Position());
  if (TargetDummy* target = dummy.Get()) target->TakeHit(bone, multiplier, distance, damageData);
}
