/*
 * Keeps one bot's health and carries each hit from damage to death and credit. Init must run
 * first: it creates the health value and points the hit boxes back here, and until then DoDamage
 * drops every hit. Hit boxes and burn ticks meet in DoDamage, which filters the hit, lowers the
 * health and then either plays the hit reaction or calls Die. Die stops the burning, drops the
 * body and picks the player's or the bot's credit path.
 */
#include "botbody/zn_AIShooterHealth.h"

#include <algorithm>

#include "bots/BotController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "botbody/BotRagdoll.h"
#include "botbody/KillFeedNames.h"
#include "botbody/zn_AIAnimation.h"
#include "botbody/zn_AIHitBox.h"
#include "catalogue/GameData.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_ObjectPooling.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using Source::Scripts::AI::BotController;

namespace {

// Die appends this to the object's name, and KillByPlayer cuts it off again when it has to fall
// back on that name.
constexpr std::string_view kDeadSuffix = " (die)";

}  // namespace

void zn_AIShooterHealth::Init(BotController& bot, Source::Scripts::AI::IBotAnimation&) {
  bot_ = bot;
  // A respawned body: the last life's burning and last hit go with it.
  CancelRepetingDamage();
  m_RepetingDamage = 1;
  lastHitBoxHitted = -1;
  // This replaces the last life's value object, so a pointer taken from Health() must be fetched
  // again after a respawn.
  health_.emplace(bot.InitData().TierData.Health);
  for (const auto& box : hitBoxes) {
    if (zn_AIHitBox* hitBox = box.Get()) hitBox->healthController = *this;
  }
}

// Any missing link, bot or member, reads as dead.
bool zn_AIShooterHealth::IsAlive() const {
  const BotController* bot = bot_.Get();
  return bot && bot->Member() && bot->Member()->IsAlive && !bot->IsDead();
}

// Shows the body again after KillByPlayer hid it.
void zn_AIShooterHealth::OnEnable() {
  if (Engine::GameObject* body = model.Get()) body->SetActive(true);
}

bool zn_AIShooterHealth::IsAlly(int damageDealerId) const {
  const BotController* bot = bot_.Get();
  Source::Scripts::AI::BotsManager* manager = bot ? bot->Manager() : nullptr;
  return manager && manager->Members().IsAllies(damageDealerId, bot->Member()->Id);
}

void zn_AIShooterHealth::DoDamage(float damage, const std::string& weaponName, Engine::Vector3 direction,
                                  int damageDealerId, bool fromBot, bool isHead, int hitBoxId) {
  // IsAlive has to come before IsAlly, which reads the member's Id without a null check of its
  // own.
  if (!health_ || !IsAlive() || IsAlly(damageDealerId)) return;
  // With 20 health left, a hit of 35 stores 0, not -15.
  health_->SetValue(std::clamp(health_->Value() - damage, 0.0f, health_->DefaultValue()));
  lastHitBoxHitted = hitBoxId;
  // Listeners run after the health is lowered but before Die, so on a lethal hit they already read
  // 0.
  damaged_.Raise(damageDealerId);
  const bool killed = health_->Value() <= 0.0f;
  if (damageDealerId == zn_GameManager::LocalPlayerViewID()) {
    zn_EventHandler::HitByLocalPlayer(isHead, killed);
  }
  if (killed) {
    Die(damageDealerId, fromBot, isHead, weaponName, direction);
  } else if (zn_AIAnimation* animation = animator.Get()) {
    animation->PlayHit(direction);
  }
}

void zn_AIShooterHealth::Die(int killerViewId, bool fromBot, bool isHead, const std::string& weaponName,
                             Engine::Vector3 direction) {
  BotController* bot = bot_.Get();
  if (!bot) return;
  CancelRepetingDamage();
  bot->Die();
  if (BotRagdoll* body = ragdoll.Get()) body->Fall(weaponName, direction);
  if (!fromBot) {
    if (Engine::AudioSource* source = hitSource.Get()) source->PlayOneShot(isHead ? headDie : bodyDie);
  }
  Engine::GameObject& object = bot->gameObject();
  object.SetName(object.Name() + std::string(kDeadSuffix));
  zn_GameManager* manager = zn_GameManager::Instance();
  if (manager) {
    if (KorvexPlayerPtr record = manager->GetKorvexPlayer(VictimName())) record->isAlive = false;
  }
  // A real player other than the local one matches neither branch, so that kill gets no credit
  // here.
  if (!fromBot && killerViewId == zn_GameManager::LocalPlayerViewID()) {
    KillByPlayer(isHead, weaponName);
  } else if (fromBot) {
    KillByBot(killerViewId, isHead, weaponName);
  }
}

const std::string& zn_AIShooterHealth::VictimName() const {
  // The function returns a reference, so the empty fallback has to outlive the call.
  static const std::string kNone;
  const BotController* bot = bot_.Get();
  return bot && bot->Member() ? bot->Member()->Name : kNone;
}

void zn_AIShooterHealth::KillByPlayer(bool isHead, std::string weaponName) {
  zn_GameManager* manager = zn_GameManager::Instance();
  if (!manager) return;
  const Team killerTeam = manager->LocalTeam;
  // The id is looked up from the full name, before the icon prefix is cut off for the kill event.
  const int gunId = KillFeedNames::GunIdOf(weaponName);
  if (weaponName.starts_with(KillFeedNames::kIconPrefix)) weaponName.erase(0, KillFeedNames::kIconPrefix.size());
  if (gunId == WeaponData::SpecialWeaponId) {
    if (zn_ObjectPooling* pools = zn_ObjectPooling::Instance(); pools && pools->Capacity(kExplosionBloodPool) > 0) {
      pools->Instantiate(kExplosionBloodPool, transform().Position(), transform().Rotation());
    }
    if (Engine::GameObject* body = model.Get()) body->SetActive(false);
  }
  std::string victim = VictimName();
  // Die has already renamed the object, so "Guard (die)" becomes "Guard" here.
  if (victim.empty()) {
    victim = gameObject().Name();
    if (victim.ends_with(kDeadSuffix)) victim.resize(victim.size() - kDeadSuffix.size());
  }
  if (zn_KillFeed* feed = zn_KillFeed::Instance()) {
    feed->SendKillMessageEvent(manager->LocalName(), victim, gunId, killerTeam, isHead);
  }
  const ScoreRewards& rewards = zn_GameData::InstanceOrDefaults().ScoreReward;
  // If a kill gave 100 and a head shot 50, a head kill would post 150 in one call.
  int score = rewards.ScorePerKill;
  if (isHead) {
    score += rewards.ScorePerHeadShot;
    ++manager->Headshots;
  }
  zn_Extensions::PostKill(1);
  zn_Extensions::PostScore(score);
  zn_EventHandler::FireLocalKillEvent({.Killer = manager->LocalName(), .Killed = victim, .KillMethod = weaponName,
                                       .byHeadShot = isHead});
  manager->SetPoint(1, GameMode::TDM, killerTeam);
}

void zn_AIShooterHealth::KillByBot(int killerId, bool isHead, const std::string& weaponName) {
  BotController* bot = bot_.Get();
  Source::Scripts::AI::BotsManager* manager = bot ? bot->Manager() : nullptr;
  if (!manager) return;
  // The kill is reported before the lookup, so a killer no longer in the registry loses only the
  // feed line.
  manager->SetBotKill(killerId);
  const RoomMemberPtr* killer = manager->Members().Find(killerId);
  if (!killer) return;
  if (zn_KillFeed* feed = zn_KillFeed::Instance()) {
    feed->SendKillMessageEvent((*killer)->Name, VictimName(), KillFeedNames::GunIdOf(weaponName),
                               static_cast<Team>((*killer)->Team), isHead);
  }
}

void zn_AIShooterHealth::PlayHitSound(bool head, bool isFromBot) {
  Engine::AudioSource* source = hitSource.Get();
  if (!source) return;
  // Set on every call, because the one source serves hits from bots and from players.
  source->spatialBlend = isFromBot ? 1.0f : 0.0f;
  source->PlayOneShot(head ? headHit : bodyHit);
}

void zn_AIShooterHealth::DoRepetingDamage(int damage, float each, std::optional<DamageData> info) {
  // Cancelling comes first: it keeps a single burn running, and it also clears the record, which
  // would wipe the new one if done later.
  CancelRepetingDamage();
  m_RepetingDamage = damage;
  RepetingDamageInfo = std::move(info);
  burning_ = StartRoutine(Burning(each));
}

void zn_AIShooterHealth::CancelRepetingDamage() {
  StopRoutine(burning_);
  RepetingDamageInfo.reset();
}

Engine::Routine zn_AIShooterHealth::Burning(float each) {
  // The loop has no end of its own; it runs until CancelRepetingDamage stops it, on death, at Init
  // or when a new burn starts.
  while (true) {
    BurnTick();
    co_await Engine::WaitSeconds(each);
  }
}

void zn_AIShooterHealth::BurnTick() {
  Engine::Vector3 direction{0.0f};
  if (RepetingDamageInfo) {
    RepetingDamageInfo->Damage = static_cast<float>(m_RepetingDamage);
    direction = RepetingDamageInfo->Direction;
  }
  // With fromBot false and the local player as dealer, a lethal tick is credited through
  // KillByPlayer, and ticks on the player's allies are dropped.
  DoDamage(static_cast<float>(m_RepetingDamage), std::string(kBurnName), direction, zn_GameManager::LocalPlayerViewID(),
           false, false, 0);
}
