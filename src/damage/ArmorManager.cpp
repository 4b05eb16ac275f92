#include "damage/ArmorManager.h"

#include <algorithm>

#include "catalogue/GameData.h"
#include "damage/DamageRules.h"
#include "inventory/InventorySystem.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_UIReferences.h"

using Source::Scripts::Inventory::InventorySystem;

void ArmorManager::Start() {
  _maxArmor = zn_GameData::InstanceOrDefaults().ArmorPoints;
  started_ = true;
  ResetArmor();
  // A respawn makes a new player object, whose own start takes its armour; the old object, still
  // there until the end of the frame, must not take a second item.
  spawned_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] {
    const zn_GameManager* manager = zn_GameManager::Instance();
    if (manager && manager->LocalPlayer == &gameObject()) ResetArmor();
  });
}

void ArmorManager::OnDestroy() {
  // Armour that was never hit goes back into the inventory; any lost point uses the item up.
  if (started_ && _isHaveArmor && _armorPoints == _maxArmor) InventorySystem::Instance().UnEquipArmor();
  spawned_.Reset();
}

void ArmorManager::ResetArmor() {
  InventorySystem& inventory = InventorySystem::Instance();
  _isHaveArmor = inventory.IsHaveArmorItems();
  _armorPoints = _isHaveArmor ? zn_GameData::InstanceOrDefaults().ArmorPoints : 0;
  if (_isHaveArmor) inventory.EquipArmor();
  UpdateUI();
}

void ArmorManager::UpdateUI() const {
  auto* hud = zn_UIReferences::Instance();
  if (!hud) return;
  const float fill = _maxArmor > 0 ? static_cast<float>(std::clamp(_armorPoints, 0, _maxArmor)) / static_cast<float>(_maxArmor) : 0.0f;
  hud->PlayerUI.SetArmor(_isHaveArmor, _armorPoints, fill);
}

int ArmorManager::TryHitArmor(int fullDamage) {
  if (!_isHaveArmor || _armorPoints <= 0) return fullDamage;
  const int passes = DamageRules::AbsorbByArmor(_armorPoints, fullDamage);
  UpdateUI();
  return passes;
}
