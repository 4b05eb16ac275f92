/*
 * Turns a hit on one collider into a hit on the player: it looks up its box by index in the
 * manager, then scales and marks its own copy of the record for the health component.
 */
#include "damage/zn_BodyPart.h"

#include "damage/DamageRules.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"

const BodyHitBox* zn_BodyPart::HitBox() const {
  const zn_BodyPartManager* manager = BodyManager.Get();
  return manager ? manager->GetHitBox(HitBoxIdentifier) : nullptr;
}

void zn_BodyPart::ReceiveDamage(DamageData d) {
  const BodyHitBox* box = HitBox();
  if (!box) return;
  d.Damage = DamageRules::ScaleByHitBox(d.Damage, box->DamageMultiplier);
  d.isHeadShot = box->Bone == HumanBodyBones::Head;
  // Armour is only marked here; no points are taken off.
  d.IsInArmor = box->Bone == HumanBodyBones::Head || box->Bone == HumanBodyBones::Chest;
  if (auto* health = HealtScript.Get()) health->GetDamage(d);
}
