#pragma once
// The player's health: the single entry for damage to the player (GetDamage), spawn protection,
// the damage step (SyncDamage, delivered through the room to the local copy), armour on covered
// hits, fall damage, regeneration, the red overlay and hit direction, and death.
#include <string>
#include <string_view>
#include <vector>

#include "damage/DamageData.h"
#include "match/MatchTypes.h"
#include "match/ShakerPresent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class ArmorManager;
class zn_BodyPartManager;

class zn_PlayerHealthManager : public Engine::Component {
 public:
  // The position a fall's damage is said to come from: below and behind the player.
  static constexpr Engine::Vector3 FallDamageOrigin{0.0f, 5.0f, 1.0f};
  static constexpr float HurtSoundVolume = 0.4f;

  bool DamageEnabled = true;  // off: only a dealer of another side can hurt the player
  float health = 100.0f;
  float maxHealth = 100.0f;
  int protecTime = 0;  // seconds of spawn protection left
  bool dead = false;
  std::string lastDamageGiverActor;
  Team thisPlayerTeam = Team::None;
  float StartRegenerateIn = 5.0f;
  float TimeToRegenerate = 0.0f;
  float damageAlphaValue = 0.0f;  // the red overlay, 0..1
  std::vector<std::string> HitsSound;
  std::vector<std::string> InjuredSounds;
  ShakerPresent damageShakerPresent;
  Engine::Ref<zn_BodyPartManager> BodyManager;
  Engine::Ref<ArmorManager> _armor;

  void Awake() override;
  void Start() override;
  void Update() override;

  void GetDamage(const DamageData& damageData);
  // A bot's bullet on the player's main collider: full damage (no fall-off, rounded up), armour
  // covered, unless the bot is on the player's side in a mode with sides.
  void GetBotBulletDamage(float damage, const std::string& botName, Team botTeam, Engine::Vector3 from, int gunId);
  // Whole points of a fall, from the movement controller.
  void GetFallDamage(int damage);
  // The damage step's arguments as the room call carries them; `killer` is valid during the call.
  struct SyncDamageCall {
    float damage = 0;
    std::string_view killer;
    DamageCause cause = DamageCause::Player;
    Engine::Vector3 direction{0.0f};
    bool isHeadShot = false;
    bool isInArmor = false;
    int weaponId = 0;
    int sender = 0;
  };
  void SyncDamage(float damage, std::string_view killer, DamageCause cause, Engine::Vector3 direction,
                  bool isHeadShot, bool isInArmor, int weaponId, int sender);
  float CalculateReduceDamageByArmor(float fullDamage);

  // The direction of the last hit (world position it came from) and how long it is still shown.
  Engine::Vector3 LastHitFrom() const { return lastHitFrom_; }
  float HitIndicatorTime() const { return hitIndicatorTime_; }
  bool IsProtected() const { return protecTime > 0; }

 private:
  bool AcceptsDamage(const DamageData& d) const;
  bool MatchPaused() const;
  void PlayHurtSound(DamageCause cause) const;
  void Die(const std::string& killer, bool isHeadShot, DamageCause cause, int weaponId, Engine::Vector3 direction);
  void UpdateHud() const;

  Engine::Subscription syncDamage_;
  float protectionClock_ = 0.0f;
  float regenerationPerSecond_ = 0.0f;
  float overlayFadePerSecond_ = 1.0f;
  float indicatorSeconds_ = 1.5f;
  float hitIndicatorTime_ = 0.0f;
  Engine::Vector3 lastHitFrom_{0.0f};
};
