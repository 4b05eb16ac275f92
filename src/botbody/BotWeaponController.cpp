/*
 * Arms a bot and fires its weapon from a per-frame clock. Init copies the tier, attaches the model
 * and fills the bulletData that the pellets share, so it has to run before Update may shoot.
 * Update either counts shotsInterval down or calls Shoot, and Shoot hands over to the Reload
 * routine when the clip runs out. The flags shooting and reloading gate that path; death clears
 * both and disables the component until the next Init.
 */
#include "botbody/BotWeaponController.h"

#include "botbody/BotIKController.h"
#include "botbody/BotRecord.h"
#include "botbody/BotWeapon.h"
#include "botbody/zn_AIAnimation.h"
#include "bots/BotBehaviourConfig.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/BotsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_Bullet.h"

using Source::Scripts::AI::BotController;
using Source::Scripts::AI::BotUpperState;

namespace {

struct BotDamageFactor {
  float value = 1.0f;
};
Engine::StaticState<BotDamageFactor> g_damageFactor("BotWeaponController::DamageCoefficient");

}  // namespace

// Init multiplies the factor into the bullet data, so a new value reaches a bot's damage at its
// next Init and not in the middle of a life.
void BotWeaponController::SetDamageCoefficient(float coefficient) { g_damageFactor->value = coefficient; }
float BotWeaponController::DamageCoefficient() { return g_damageFactor->value; }

void BotWeaponController::Init(Source::Scripts::AI::BotsManager& botsManager, BotController& bot,
                               const Source::Scripts::AI::BotBehaviourConfig& config,
                               Source::Scripts::AI::IBotAnimation& animator) {
  botsManager_ = &botsManager;
  bot_ = bot;
  animator_ = &animator;
  shotsSeriesSize_ = config.ShotsSeriesSize;
  shotsSeriesInterval_ = config.ShotsSeriesInterval;
  // A respawned body keeps the model it holds when its tier's weapon is the same.
  const int heldWeaponId = weapon ? tier.WeaponId : -1;
  // heldWeaponId has to be taken before this line overwrites the tier, or the old and new weapon
  // ids would compare equal.
  tier = bot.InitData().TierData;
  died_ = bot.Died.Subscribe([this](BotController&) { OnDied(); });
  weaponInfo = &WeaponData::GetWeapon(tier.WeaponId);
  StartNewLife();

  if (heldWeaponId != tier.WeaponId) {
    if (BotWeapon* held = weapon.Get()) Engine::Destroy(held->gameObject());
    weapon.Reset();
    if (BotWeapon* model = BotWeapon::Instantiate(tier.WeaponId)) weapon = *model;
  }
  // A kept model is placed again too. Without a model the bot still fires, from its own transform
  // and without the shot sound.
  if (BotWeapon* model = weapon.Get()) {
    if (Engine::GameObject* container = weaponContainer.Get()) {
      model->transform().SetParent(&container->transform(), false);
    }
    model->transform().SetLocalPosition(model->Position);
    model->transform().SetLocalEulerAngles(model->Rotation);
    if (BotIKController* rig = ikController.Get()) rig->Init(*model, weaponInfo->Type);
  }

  bulletsPerShot = std::max(1, weaponInfo->BulletsPerShot);
  // Bullets still flying from the last life keep the data they were fired with.
  if (!bulletData || bulletData.use_count() > 1) bulletData = std::make_shared<BulletData>();
  *bulletData = BulletData{};
  // The lower bound of 1 on bulletsPerShot keeps this division valid. Damage 40 with factor 1.5
  // and 8 pellets gives 7.5 per pellet, 60 if all of them hit.
  bulletData->Damage = tier.Damage * DamageCoefficient() / static_cast<float>(bulletsPerShot);
  bulletData->WeaponID = tier.WeaponId;
  bulletData->WeaponName = weaponInfo->Name;
  bulletData->Speed = BulletSpeed;
  bulletData->MaxSpread = tier.MaxSpread;
  bulletData->Spread = tier.Spread;
  bulletData->isNetwork = false;
  if (const RoomMemberPtr& member = bot.Member()) {
    bulletData->ActorViewID = member->Id;
    bulletData->KorvexActor = ParticipantRecordOf(*member);
  }
  bulletsInClip = tier.Bullets;
  if (zn_AIAnimation* body = animation.Get()) body->SetWeaponTypeState(weaponInfo->Type);
}

// Counting down and firing exclude each other, so a frame fires at most one shot, and the frame
// that uses up the interval does not fire yet. With AttackRate 0.1 and frames of 0.03 s, four
// frames count down and the fifth shoots, 0.15 s after the last shot. The countdown also runs
// during a reload or with the trigger released.
void BotWeaponController::Update() {
  if (CanReduceShotsInterval()) {
    shotsInterval -= Engine::Time::DeltaTime();
  } else if (shooting && !reloading) {
    Shoot();
  }
}

void BotWeaponController::Shoot() {
  BotController* bot = bot_.Get();
  // Leaves before a round or the interval is spent.
  if (!bot || !bot->Member()) return;
  if (Source::Scripts::AI::IBotAnimation* animator = animator_.Get()) animator->SetUpperState(BotUpperState::Fire);
  const BotWeapon* model = weapon.Get();
  const Engine::GameObject* muzzle = model ? model->FirePoint.Get() : nullptr;
  const Engine::Transform& from = muzzle ? muzzle->transform() : transform();
  const Engine::Vector3 origin = from.Position();
  bulletData->Position = origin;
  --bulletsInClip;
  shotsInterval = tier.AttackRate;
  ++shotsFired_;

  Weapons::EmitMuzzleFlash(origin, from.Forward());
  if (Engine::AudioSource* source = audioSource.Get(); source && model) source->PlayOneShot(model->FireSound);
  if (Source::Scripts::AI::BotsManager* manager = botsManager_.Get()) manager->Events().Fired.Raise(*bot);

  // The muzzle's own rotation serves when there is no target, or when the aim point is within 0.1
  // mm of the muzzle and gives no direction.
  Engine::Quaternion aim = from.Rotation();
  const Source::Scripts::AI::BotTargetController* targets = bot->TargetController();
  const RoomMember* target = targets ? targets->Target().get() : nullptr;
  if (const Engine::GameObject* point = target ? target->AimTarget.Get() : nullptr) {
    const Engine::Vector3 toTarget = point->transform().Position() - origin;
    if (glm::dot(toTarget, toTarget) > 1e-8f) aim = Engine::LookRotation(toTarget);
  }
  for (int i = 0; i < bulletsPerShot; ++i) {
    if (zn_Bullet* bullet = zn_Bullet::Take(BulletName, origin, aim)) {
      bullet->SetUp(bulletData);
      bullet->AISetUp(*bot->Member());
    }
  }

  // The pause is added to the AttackRate set above. With a series size of 3 the fourth shot makes
  // the count 4, which resets it; rate 0.1 and pause 0.8 then give a wait of 0.9 s.
  if (++shotsSeries > shotsSeriesSize_) {
    shotsSeries = 0;
    shotsInterval += shotsSeriesInterval_;
  }
  if (bulletsInClip <= 0) {
    // Set before the routine starts, so that Update cannot fire during the routine's opening
    // delay.
    reloading = true;
    StartRoutine(Reload());
  }
}

// Lasts ReloadDelay plus the lengths of the reload sounds: clips of 0.5 and 0.7 s make 1.45 s. The
// clip is refilled only at the end, so a stopped reload gives no rounds.
Engine::Routine BotWeaponController::Reload() {
  co_await Engine::WaitSeconds(ReloadDelay);
  if (Source::Scripts::AI::IBotAnimation* animator = animator_.Get()) animator->SetUpperState(BotUpperState::Reload);
  if (BotWeapon* model = weapon.Get()) {
    for (std::size_t i = 0; i < model->ReloadSounds.size(); ++i) {
      const Engine::Audio::ClipPtr clip = model->ReloadSounds[i];
      if (Engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
      co_await Engine::WaitSeconds(clip ? clip->Length() : 0.0f);
      // The weapon may be destroyed during the wait, so the pointer is fetched again; losing it
      // ends the sounds but not the refill.
      model = weapon.Get();
      if (!model) break;
    }
  }
  if (Source::Scripts::AI::IBotAnimation* animator = animator_.Get()) animator->SetUpperState(BotUpperState::Idle);
  reloading = false;
  bulletsInClip = tier.Bullets;
}

// Stops a reload left from the last life before resetting the state it would write to. The clip is
// filled later, in Init.
void BotWeaponController::StartNewLife() {
  StopAllRoutines();
  shotsInterval = 0.0f;
  shotsSeries = 0;
  shooting = false;
  reloading = false;
  shotsFired_ = 0;
  SetEnabled(true);
}

void BotWeaponController::OnDied() { Disable(); }

// A stopped Reload never reaches its own reset of reloading, so the flag is cleared here.
void BotWeaponController::Disable() {
  StopAllRoutines();
  shooting = false;
  reloading = false;
  SetEnabled(false);
}

void BotWeaponController::OnDestroy() { died_.Reset(); }
