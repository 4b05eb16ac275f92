/*
 * Switches a bot's body between two phases: alive, when each update measures its velocity, and
 * fallen, when each update waits for the limbs to settle. Fall hands the measured velocity to the
 * limbs, and StandUp clears the state so that the cycle can run again.
 */
#include "botbody/BotRagdoll.h"

#include "catalogue/WeaponData.h"
#include "damage/CharacterBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"

bool BotRagdoll::IsBlast(std::string_view weaponName) {
  const int id = WeaponData::GetWeaponID(weaponName);
  // A name without a catalogue id still counts as a blast if it is the one bot grenades carry.
  if (id < 0) return weaponName == "Grenade";
  const GunType type = WeaponData::GetWeapon(id).Type;
  return type == GunType::Grenade || type == GunType::Launcher;
}

void BotRagdoll::Update() {
  const float dt = Engine::Time::DeltaTime();
  if (fallen_) {
    WatchTheFall(dt);
  } else {
    TrackVelocity(dt);
  }
}

// The living body's velocity, which the ragdoll starts with.
void BotRagdoll::TrackVelocity(float dt) {
  const Engine::Vector3 position = transform().Position();
  if (hasLastPosition_ && dt > 0.0f) velocity_ = (position - lastPosition_) / dt;
  lastPosition_ = position;
  hasLastPosition_ = true;
}

void BotRagdoll::WatchTheFall(float dt) {
  if (!settling_.Advance(limbs, dt)) return;
  FreezeRagdoll(limbs);
  frozen_ = true;
  // Ends the updates of a settled body; StandUp has to enable them again.
  SetEnabled(false);
}

void BotRagdoll::Fall(std::string_view weaponName, Engine::Vector3 from) {
  if (fallen_) return;
  fallen_ = true;
  if (Engine::GameObject* container = weaponContainer.Get(); container && torso) {
    container->transform().SetParent(&torso->transform(), true);
  }
  RagdollRelease release;
  release.velocity = velocity_;
  if (IsBlast(weaponName)) release.blastAt = from;
  ReleaseRagdoll(limbs, release);
}

void BotRagdoll::StandUp(Engine::GameObject& body) {
  if (Engine::GameObject* container = weaponContainer.Get()) {
    container->transform().SetParent(&body.transform(), false);
    container->transform().SetLocalPosition(Engine::Vector3(0.0f));
    container->transform().SetLocalRotation(Engine::Identity());
  }
  fallen_ = false;
  frozen_ = false;
  velocity_ = Engine::Vector3(0.0f);
  // Without this the jump from the place of death to the spawn point would be measured as
  // velocity.
  hasLastPosition_ = false;
  settling_.Reset();
  SetEnabled(true);
}
