/*
 * Both entries end in the bot's shared health, which decides whether the hit counts at all.
 */
#include "botbody/zn_AIHitBox.h"

#include "botbody/KillFeedNames.h"
#include "botbody/zn_AIShooterHealth.h"

void zn_AIHitBox::ReceiveDamage(DamageData damageData) {
  zn_AIShooterHealth* health = healthController.Get();
  if (!health) return;
  // The record was taken by value, so the caller's copy keeps its damage: 30 with a coefficient of
  // 2 reaches the health as 60.
  if (isHead) damageData.Damage *= damageData.HeadDamageCoef;
  health->PlayHitSound(isHead, damageData.Cause == DamageCause::Bot);
  // A record without an actor counts as a bot's.
  const bool fromBot = !damageData.KorvexActor || !damageData.KorvexActor->isRealPlayer;
  health->DoDamage(damageData.Damage, KillFeedNames::WeaponNameOf(damageData.GunID), damageData.Direction,
                   damageData.ActorViewID, fromBot, isHead, ID);
}

void zn_AIHitBox::DoDamage(int damage, const std::string& weaponName, Engine::Vector3 direction, int viewId,
                           bool fromBot, Team) {
  zn_AIShooterHealth* health = healthController.Get();
  if (!health) return;
  health->DoDamage(static_cast<float>(isHead ? kKnifeHeadDamage : damage), weaponName, direction, viewId, fromBot,
                   isHead, ID);
}
