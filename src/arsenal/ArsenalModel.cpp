/*
 * Keeps the arsenal's weapon list, tab and selection in step with the inventory, and turns button
 * taps into spending and rewards. Tiles and selection are pointers into one vector of records, so
 * that vector must not be resized during the model's life. A purchase checks the buttons worked
 * out last, takes the coins, grants the goods and calls RefillDetails, which works the buttons out
 * again and raises Changed. The inventory handlers refresh records but raise nothing themselves.
 */
#include "arsenal/ArsenalModel.h"

#include <algorithm>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::UI::Windows::Arsenal {

using Inventory::Currency;
using Inventory::InventorySystem;
using Reward::RewardManager;
using Tavrin::Analytics::AnalyticEventManager;

// self_ holds the model's own address and is released with it, so a weak pointer taken from it no
// longer locks once the model is gone. The handlers capture this, which stays valid because the
// model cannot be copied.
ArsenalModel::ArsenalModel() : items_(LoadArsenalItems()), self_(std::make_shared<ArsenalModel*>(this)) {
  weaponDataUpdated_ = InventorySystem::Instance().WeaponDataUpdated.Subscribe([this](int id) {
    if (ArsenalItemData* item = Find(id)) item->Refresh();
  });
  // Equipping changes the marks of two records; both are read again when the buttons are.
  weaponEquipped_ = InventorySystem::Instance().WeaponEquipped.Subscribe([this](const Inventory::InventoryItem&) {
    // The event names a single item, so refreshing the whole list also updates the weapon that has
    // just lost its mark.
    for (ArsenalItemData& item : items_) item.Refresh();
  });
}

bool ArsenalModel::IsAdvertAvailable() { return Currency::IsRewardedAdvertServiceInstalled(); }

// The id doubles as the index: with 12 records, 0 to 11 are found, while -1 or 12 gives null.
ArsenalItemData* ArsenalModel::Find(int weaponId) {
  if (weaponId < 0 || weaponId >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<std::size_t>(weaponId)];
}

const ArsenalItemData* ArsenalModel::EquippedIn(GunSlot slot) const {
  const Inventory::InventoryItem* record = InventorySystem::Instance().WeaponsForBattle()[Inventory::SlotIndex(slot)];
  if (!record || record->id < 0 || record->id >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<std::size_t>(record->id)];
}

void ArsenalModel::OnShow() {
  // Refreshed first, because SelectTab looks for the equipped weapon in these records.
  for (ArsenalItemData& item : items_) item.Refresh();
  SelectTab(GunSlot::Primary);
}

void ArsenalModel::SelectTab(GunSlot slot) {
  currentTab_ = slot;
  tiles_ = TileOrder(items_, slot);
  selected_ = nullptr;
  for (const ArsenalItemData& item : items_) {
    if (item.weaponInfo->slot == slot && item.IsEquipped()) {
      selected_ = &item;
      break;
    }
  }
  // A tab whose slot holds nothing equipped opens on its first tile.
  if (!selected_ && !tiles_.empty()) selected_ = tiles_.front();
  RefillDetails();
}

void ArsenalModel::OnItemClick(int weaponId) {
  const ArsenalItemData* item = Find(weaponId);
  // An id from the other tab is ignored, so the selection stays one of the tiles shown.
  if (!item || std::find(tiles_.begin(), tiles_.end(), item) == tiles_.end()) return;
  selected_ = item;
  RefillDetails();
}

void ArsenalModel::RefillDetails() {
  // Worked out before Changed is raised, since listeners read Buttons() while they redraw.
  buttons_ = selected_ ? ComputeButtons(*selected_) : ArsenalButtons{};
  Changed.Raise();
}

void ArsenalModel::OnBuyOrUpgradeButtonClicked() {
  if (!selected_ || !buttons_.buyOrUpgrade) return;
  if (Currency::Balance() < buttons_.softPrice) {
    ShowNotEnoughCoins();  // as the last-level purchase does, so the click is not met with silence
    return;
  }
  const int id = selected_->id();
  // Price and state are read from buttons_ before RefillDetails overwrites them with the next
  // offer.
  Currency::RemoveCurrency(buttons_.softPrice);
  if (buttons_.softButtonState == SoftButtonState::Upgrade) {
    InventorySystem::Instance().UpgradeWeapon(id);
    RefillDetails();
    AnalyticEventManager::Send_UpgradeWeapon(id);
  } else {
    RewardManager::Instance().AddRewardToUser(ItemType::Weapon, id, 0);
    RefillDetails();
    // Does nothing unless the record shows the weapon as owned, so the grant has to come first.
    OnEquipButtonClicked();
    AnalyticEventManager::Send_BuyWeapon(id);
  }
}

void ArsenalModel::OnEquipButtonClicked() {
  if (!selected_ || !selected_->isHaveItem || selected_->IsEquipped()) return;
  InventorySystem::Instance().Equip(selected_->id());
  RefillDetails();
}

void ArsenalModel::OnGetDetailsButtonClicked() {
  if (!selected_ || !buttons_.getParts) return;
  // The weapon of the tap gets the parts, whatever is selected when the advert ends.
  const int id = selected_->id();
  std::weak_ptr<ArsenalModel*> self = self_;
  Currency::TryAddCurrencyForAds([self, id] {
    if (auto alive = self.lock()) (*alive)->GrantPartsForAdvert(id);
  });
}

void ArsenalModel::GrantPartsForAdvert(int weaponId) {
  RewardManager::Instance().AddRewardToUser(ItemType::WeaponPart, weaponId,
                                            zn_GameData::InstanceOrDefaults().WeaponPartsForAdvert);
  RefillDetails();
  AnalyticEventManager::Send_GetAdsWeaponComponents(weaponId);
}

void ArsenalModel::ShowNotEnoughCoins() {
  PassingMessage.Raise(Tavrin::Localization::LocalizationController::Get("ui.nosoft"));
}

void ArsenalModel::OnBuyMaxUpgradeButtonClicked() {
  if (!selected_ || !buttons_.buyMaxUpgrade) return;
  // The full price must be in hand although 2000 comes back at once: 29000 is refused, 30000
  // passes and leaves 2000.
  if (Currency::Balance() < GunProductSoftPrice) {
    ShowNotEnoughCoins();
    return;
  }
  const int id = selected_->id();
  Currency::RemoveCurrency(GunProductSoftPrice);
  Currency::AddCurrency(BonusGoldForGunBuy);
  RewardManager::Instance().AddRewardToUser(ItemType::Weapon, id, 0);
  InventorySystem::Instance().UpgradeWeaponToMax(id);
  RefillDetails();
  OnEquipButtonClicked();
  AnalyticEventManager::Send_DonateToWeapon(id);
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
