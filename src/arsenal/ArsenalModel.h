#pragma once
// The arsenal's state and actions, apart from how they are drawn: the weapons of the chosen tab in
// tile order, the selected weapon, its buttons, and buying, upgrading, equipping and parts for an
// advert. Coins go through Currency; weapons and parts through the reward path (with their
// pop-ups) and the inventory. The window listens to Changed and redraws.
#include <memory>
#include <string>
#include <vector>

#include "arsenal/ArsenalButtons.h"
#include "arsenal/ArsenalItemData.h"
#include "platform/core/Event.h"

namespace Source::Scripts::UI::Windows::Arsenal {

class ArsenalModel {
 public:
  static constexpr int BonusGoldForGunBuy = 2000;
  static constexpr int GunProductSoftPrice = 30000;
  static constexpr float PassingMessageSeconds = 2.0f;

  ArsenalModel();
  ArsenalModel(const ArsenalModel&) = delete;
  ArsenalModel& operator=(const ArsenalModel&) = delete;

  // After anything the window shows changed.
  Engine::Event<> Changed;
  // A short notice to show for PassingMessageSeconds (the localised text).
  Engine::Event<const std::string&> PassingMessage;

  // Each time the window is shown: the records again, then the primary tab.
  void OnShow();
  void SelectTab(GunSlot slot);
  void OnItemClick(int weaponId);
  void OnEquippedPrimarySlotClicked() { SelectTab(GunSlot::Primary); }
  void OnEquippedSecondarySlotClicked() { SelectTab(GunSlot::Secondary); }
  // Each does nothing while its button is not offered for the selected weapon.
  void OnBuyOrUpgradeButtonClicked();
  void OnEquipButtonClicked();
  void OnGetDetailsButtonClicked();
  void OnBuyMaxUpgradeButtonClicked();

  GunSlot CurrentTab() const { return currentTab_; }
  const std::vector<const ArsenalItemData*>& Tiles() const { return tiles_; }
  // Null only when the tab has no weapons.
  const ArsenalItemData* Selected() const { return selected_; }
  const ArsenalItemData& Item(int weaponId) const { return items_[static_cast<std::size_t>(weaponId)]; }
  // The weapon equipped in `slot`, or null.
  const ArsenalItemData* EquippedIn(GunSlot slot) const;
  const ArsenalButtons& Buttons() const { return buttons_; }
  // Parts for an advert need an advert service; without one the button shows that none is there.
  static bool IsAdvertAvailable();

 private:
  // The passing "not enough coins" message of a purchase the balance cannot pay for.
  void ShowNotEnoughCoins();
  ArsenalItemData* Find(int weaponId);
  void RefillDetails();
  void GrantPartsForAdvert(int weaponId);

  std::vector<ArsenalItemData> items_;  // catalogue order
  std::vector<const ArsenalItemData*> tiles_;
  const ArsenalItemData* selected_ = nullptr;
  GunSlot currentTab_ = GunSlot::Primary;
  ArsenalButtons buttons_;
  Engine::Subscription weaponDataUpdated_;
  Engine::Subscription weaponEquipped_;
  // An advert may end after the window is gone: its callback holds this weakly and checks it first.
  std::shared_ptr<ArsenalModel*> self_;
};

}  // namespace Source::Scripts::UI::Windows::Arsenal
