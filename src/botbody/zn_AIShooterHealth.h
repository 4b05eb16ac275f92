#pragma once
// A bot's health, fed by its hit boxes. It ignores hits on a dead bot and friendly hits (by the
// member registry's rules: nobody is an ally in a free-for-all, so a bot's own grenade hurts it),
// lowers the health (never above the tier's), raises Damaged with the dealer, shows the local
// player's hit marker, and on death credits the kill: to the player (kill feed, "Kills", "Score",
// head shots, the local kill event, the team point) or to the killing bot (through the population
// manager). Burning zones tick on it through DoRepetingDamage; their damage is the player's.
#include <optional>
#include <string>

#include "bots/BotParts.h"
#include "damage/DamageData.h"
#include "persistence/ReactiveParameter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "weapons/IBotAreaDamageable.h"

namespace Engine {
class AudioSource;
}

class BotRagdoll;
class zn_AIAnimation;
class zn_AIHitBox;

class zn_AIShooterHealth : public Engine::Component,
                           public Source::Scripts::AI::IBotHealth,
                           public IBotAreaDamageable {
 public:
  using HealthValue = Tavrin::DesignPatterns::ReactiveParameter<float>;
  // The weapon name of a burning zone's ticks.
  static constexpr std::string_view kBurnName = "[Burn]";
  // The pooled effect of a kill by the grenade launcher, which also hides the body.
  static constexpr std::string_view kExplosionBloodPool = "explosionBlood";

  // Set by the bot builder.
  Engine::Ref<Engine::GameObject> model;  // the visible body
  std::vector<Engine::Ref<zn_AIHitBox>> hitBoxes;
  Engine::Ref<Engine::AudioSource> hitSource;
  Engine::Audio::ClipPtr bodyHit, headHit, bodyDie, headDie;
  Engine::Ref<zn_AIAnimation> animator;  // plays the hit reaction
  Engine::Ref<BotRagdoll> ragdoll;       // the fall on death

  int lastHitBoxHitted = -1;
  int m_RepetingDamage = 1;
  std::optional<DamageData> RepetingDamageInfo;

  // Health at the tier's value; every hit box reports here.
  void Init(Source::Scripts::AI::BotController& bot, Source::Scripts::AI::IBotAnimation& animation) override;
  Engine::Event<int>& Damaged() override { return damaged_; }
  // Null before Init. Its default is the tier's health.
  HealthValue* Health() { return health_ ? &*health_ : nullptr; }
  float CurrentHealth() const { return health_ ? health_->Value() : 0.0f; }
  bool IsAlive() const;

  // The damage step of every hit; blasts reach it directly, as a body.
  void DoDamage(float damage, const std::string& weaponName, Engine::Vector3 direction, int damageDealerId,
                bool fromBot, bool isHead, int hitBoxId) override;
  // Starts burning: a tick at once, then one every `each` seconds until CancelRepetingDamage.
  void DoRepetingDamage(int damage, float each, std::optional<DamageData> info) override;
  void CancelRepetingDamage() override;
  void PlayHitSound(bool head, bool isFromBot);

  void OnEnable() override;

 private:
  Engine::Routine Burning(float each);
  void BurnTick();
  bool IsAlly(int damageDealerId) const;
  void Die(int killerViewId, bool fromBot, bool isHead, const std::string& weaponName, Engine::Vector3 direction);
  void KillByPlayer(bool isHead, std::string weaponName);
  void KillByBot(int killerId, bool isHead, const std::string& weaponName);
  const std::string& VictimName() const;

  Engine::Ref<Source::Scripts::AI::BotController> bot_;
  std::optional<HealthValue> health_;
  Engine::Event<int> damaged_;
  Engine::RoutineHandle burning_;
};
