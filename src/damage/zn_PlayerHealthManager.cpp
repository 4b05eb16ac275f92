/*
 * Takes damage to the local player from hit to death. Each source ends in a typed room call, and
 * the listener registered in Awake unpacks it into SyncDamage, where health is lowered. GetDamage
 * and GetFallDamage filter hits before sending; SyncDamage tests death and protection again on
 * arrival, then runs feedback, armour, the health loss and, below one point, the death sequence.
 * Update moves the clocks that hits set: protection, overlay, hit indicator and the wait before
 * regeneration.
 */
#include "damage/zn_PlayerHealthManager.h"

#include <algorithm>
#include <cmath>

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "damage/ArmorManager.h"
#include "damage/DamageRules.h"
#include "damage/PlayerHealthSettings.h"
#include "damage/zn_BodyPartManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_RoomSettings.h"
#include "match/zn_UIReferences.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"

namespace {

// Listener and senders must use this same name together with the local player's view id, or hits
// never reach SyncDamage.
constexpr const char* kSyncDamage = "SyncDamage";

// Modes in which every participant fights alone: a bot's side never spares the player there.
bool IsOneTeamMode(GameMode mode) { return mode == GameMode::FFA || mode == GameMode::MS || mode == GameMode::DM; }

// Negative ids can stand for kill feed icons: icon index 2 travels as -1 - 2 = -3. Other ids are
// indexes into the weapon catalogue, and one outside it counts as not explosive.
bool IsExplosive(int weaponId) {
  // A blast without an explosive of the catalogue behind it (a bot's hand grenade) names the
  // kill feed's explosion icon.
  if (weaponId == -1 - zn_KillFeed::GetCustomIconIndex("Explosion")) return true;
  const auto& weapons = WeaponData::Instance().allWeapons;
  if (weaponId < 0 || weaponId >= static_cast<int>(weapons.size())) return false;
  const GunType type = weapons[static_cast<std::size_t>(weaponId)].Type;
  return type == GunType::Grenade || type == GunType::Launcher;
}

}  // namespace

void zn_PlayerHealthManager::Awake() {
  const PlayerHealthSettings& settings = PlayerHealthSettings::Instance();
  maxHealth = settings.maxHealth;
  health = maxHealth;
  StartRegenerateIn = settings.StartRegenerateIn;
  regenerationPerSecond_ = settings.regenerationPerSecond;
  overlayFadePerSecond_ = settings.damageOverlayFadePerSecond;
  indicatorSeconds_ = settings.damageIndicatorSeconds;
  HitsSound = settings.HitsSound;
  InjuredSounds = settings.InjuredSounds;
  // Protection is counted in whole seconds, so a fraction in the setting is dropped.
  protecTime = static_cast<int>(zn_GameData::InstanceOrDefaults().SpawnProtectedTime);
  if (!_armor) _armor = gameObject().GetComponent<ArmorManager>();
  // The damage step arrives as a room call on the player's view, so that every copy of the
  // player takes it; offline the room delivers it here at once.
  // Its arguments travel as a typed record: a hit builds no JSON.
  syncDamage_ = Engine::OfflineRoom::ListenTyped<SyncDamageCall>(
      zn_GameManager::LocalPlayerViewID(), kSyncDamage, [this](const SyncDamageCall& c) {
        // The listener captures this, so the subscription is kept in a member of the same
        // component.
        SyncDamage(c.damage, c.killer, c.cause, c.direction, c.isHeadShot, c.isInArmor, c.weaponId, c.sender);
      });
}

void zn_PlayerHealthManager::Start() { UpdateHud(); }

void zn_PlayerHealthManager::Update() {
  const float dt = Engine::Time::DeltaTime();
  if (protecTime > 0) {
    protectionClock_ += dt;
    // The remainder stays on the clock: a frame that brings it to 2.5 takes two seconds off and
    // leaves 0.5. The second test keeps protecTime from going below zero.
    while (protectionClock_ >= 1.0f && protecTime > 0) {
      protectionClock_ -= 1.0f;
      --protecTime;
    }
  }
  damageAlphaValue = std::max(0.0f, damageAlphaValue - overlayFadePerSecond_ * dt);
  hitIndicatorTime_ = std::max(0.0f, hitIndicatorTime_ - dt);
  if (!dead && zn_GameData::InstanceOrDefaults().HealthRegeneration) {
    // The wait set by the last hit has to run out first; healing starts on the frame after it
    // reaches zero and stops exactly at maxHealth.
    if (TimeToRegenerate > 0.0f) {
      TimeToRegenerate -= dt;
    } else if (health < maxHealth) {
      health = std::min(maxHealth, health + regenerationPerSecond_ * dt);
    }
  }
  UpdateHud();
}

// Without a game manager the match counts as running, so damage still works.
bool zn_PlayerHealthManager::MatchPaused() const {
  const zn_GameManager* manager = zn_GameManager::Instance();
  return manager && manager->GameState() == MatchState::Waiting;
}

// With DamageEnabled off, a hit needs a dealer record whose team differs from the player's; a hit
// with no record is refused. With it on, teams are not compared here, so callers that spare allies
// must do it themselves, as GetBotBulletDamage does.
bool zn_PlayerHealthManager::AcceptsDamage(const DamageData& d) const {
  if (!DamageEnabled && (!d.KorvexActor || d.KorvexActor->Team == thisPlayerTeam)) return false;
  return protecTime <= 0 && !MatchPaused();
}

void zn_PlayerHealthManager::GetDamage(const DamageData& d) {
  if (!AcceptsDamage(d)) return;
  Engine::OfflineRoom::CallTyped(zn_GameManager::LocalPlayerViewID(), kSyncDamage,
                                 SyncDamageCall{d.Damage, d.From, d.Cause, d.Direction, d.isHeadShot, d.IsInArmor, d.GunID,
                                                Engine::OfflineRoom::LocalPlayer().actorNumber});
}

void zn_PlayerHealthManager::GetBotBulletDamage(float damage, const std::string& botName, Team botTeam,
                                                Engine::Vector3 from, int gunId) {
  if (botName.empty()) return;
  if (!IsOneTeamMode(zn_RoomSettings::currentGameMode()) && botTeam == thisPlayerTeam) return;
  DamageData d;
  // Rounded up before the armour step cuts to whole points: 12.2 becomes 13, where the cut alone
  // would give 12.
  d.Damage = std::ceil(damage);
  d.From = botName;
  d.Cause = DamageCause::Bot;
  d.Direction = from;
  d.IsInArmor = true;
  d.GunID = gunId;
  // AcceptsDamage needs this record to compare sides when DamageEnabled is off.
  if (const zn_GameManager* manager = zn_GameManager::Instance()) d.KorvexActor = manager->GetKorvexPlayer(botName);
  GetDamage(d);
}

// Calls the room directly instead of going through GetDamage, so the protection and pause tests
// are repeated here. The player's own name is sent as the killer.
void zn_PlayerHealthManager::GetFallDamage(int damage) {
  if (protecTime > 0 || MatchPaused()) return;
  const zn_GameManager* manager = zn_GameManager::Instance();
  const std::string killer = manager ? manager->LocalName() : std::string("Player");
  // Subtracting the rotated offset gives a point five down and one back: an unrotated player at
  // (10, 2, 10) gets (10, -3, 9).
  const Engine::Vector3 from = transform().Position() - transform().TransformDirection(FallDamageOrigin);
  Engine::OfflineRoom::CallTyped(zn_GameManager::LocalPlayerViewID(), kSyncDamage,
                                 SyncDamageCall{static_cast<float>(damage), killer, DamageCause::FallDamage, from, false,
                                                false, WeaponData::FallDamageID,
                                                Engine::OfflineRoom::LocalPlayer().actorNumber});
}

void zn_PlayerHealthManager::SyncDamage(float damage, std::string_view killer, DamageCause cause, Engine::Vector3 direction,
                                        bool isHeadShot, bool isInArmor, int weaponId, int /*sender*/) {
  // The test on dead keeps a late hit from counting a second death and running Die again.
  if (dead || protecTime > 0) return;
  if (DamageEnabled) {
    if (health >= 0.0f) {
      // The overlay is worked out from the health before this hit, so it has to come ahead of the
      // subtraction below.
      damageAlphaValue = std::min(1.0f, DamageRules::OverlayAfterHit(damageAlphaValue, maxHealth, health,
                                                                      Engine::Time::DeltaTime(), damage));
      zn_EventHandler::DoPlayerCameraShake(damageShakerPresent, "damage", 1.0f);
      lastHitFrom_ = direction;
      hitIndicatorTime_ = indicatorSeconds_;
      TimeToRegenerate = StartRegenerateIn;
    }
    PlayHurtSound(cause);
    // Copies the name, since the view is valid only during the call.
    lastDamageGiverActor = killer;
  }
  if (health > 0.0f) {
    if (isInArmor) damage = CalculateReduceDamageByArmor(damage);
    // Under one point is death: the HUD is told no health is left, never a negative count that
    // stays on screen when this death ends the match.
    health -= damage;
    if (health < 1.0f) health = 0.0f;
    UpdateHud();
  }
  // A player at 10 who takes 9.4 has 0.6 left and dies. The test stands outside the block above,
  // so a hit that finds health already at zero also leads to death.
  if (health < 1.0f) {
    health = 0.0f;
    // Counted before the game manager hears of it: a mission ends at this death, and its summary
    // must count it.
    zn_Extensions::PostDeath(1);
    // Die sets the dead flag, so the manager and the listeners of the death event run with health
    // at zero but dead still false.
    if (zn_GameManager* manager = zn_GameManager::Instance()) manager->OnLocalPlayerDeath();
    zn_EventHandler::PlayerLocalDeathEvent();
    Die(lastDamageGiverActor, isHeadShot, cause, weaponId, direction);
  }
}

// Covered hits lose their fraction, 12.9 counting as 12, even when there is no armour component.
// Whatever TryHitArmor returns is taken off health.
float zn_PlayerHealthManager::CalculateReduceDamageByArmor(float fullDamage) {
  const int whole = static_cast<int>(fullDamage);
  ArmorManager* armor = _armor.Get();
  return static_cast<float>(armor ? armor->TryHitArmor(whole) : whole);
}

void zn_PlayerHealthManager::PlayHurtSound(DamageCause cause) const {
  const bool injured = cause == DamageCause::FallDamage || cause == DamageCause::Fire;
  const std::vector<std::string>& clips = injured ? InjuredSounds : HitsSound;
  // An empty list must return here, before an index is drawn from it.
  if (clips.empty() || !Engine::Audio::AudioSystem::Exists()) return;
  const std::string& name = clips[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(clips.size())))];
  if (auto clip = Engine::Audio::Clips::Get(name)) {
    Engine::Audio::AudioSystem::Instance().PlayClipAtPoint(clip, transform().Position(), HurtSoundVolume);
  }
}

void zn_PlayerHealthManager::Die(const std::string& killer, bool isHeadShot, DamageCause cause, int weaponId,
                                 Engine::Vector3 direction) {
  dead = true;
  if (auto* controller = gameObject().GetComponent<Engine::CharacterController>()) controller->SetEnabled(false);
  const bool explosion = cause == DamageCause::Explosion || IsExplosive(weaponId);
  zn_GameManager* manager = zn_GameManager::Instance();
  const std::string& victim = manager ? manager->LocalName() : killer;
  // A killer the manager has no record of is reported to the feed with Team::None.
  const KorvexPlayerPtr killerRecord = manager ? manager->GetKorvexPlayer(killer) : nullptr;
  if (auto* feed = zn_KillFeed::Instance()) {
    feed->SendKillMessageEvent(killer, victim, weaponId, killerRecord ? killerRecord->Team : Team::None, isHeadShot);
  }
  if (auto* hud = zn_UIReferences::Instance()) hud->OnKillCam(true, killer, weaponId);
  if (zn_BodyPartManager* body = BodyManager.Get()) {
    // Set before the ragdoll starts, because SetLocalRagdoll leads into the respawn countdown that
    // uses this side.
    body->RespawnTeam = thisPlayerTeam;
    body->SetThirdCharacter();
    const auto* controller = gameObject().GetComponent<Engine::CharacterController>();
    // The hit's direction value is passed as the hit position, and no weapon is given to stay in
    // the hand. Without a controller the body starts from zero velocity.
    body->SetLocalRagdoll(direction, nullptr, controller ? controller->Velocity() : Engine::Vector3(0.0f), explosion);
  }
  // Only the children are switched off, not this object itself.
  for (Engine::Transform* child : transform().Children()) child->gameObject().SetActive(false);
}

void zn_PlayerHealthManager::UpdateHud() const {
  auto* hud = zn_UIReferences::Instance();
  if (!hud) return;
  hud->PlayerUI.SetHealth(health, maxHealth);
  hud->PlayerUI.SetDamageOverlay(damageAlphaValue);
}
