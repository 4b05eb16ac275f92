#pragma once
// One tile of the arsenal's list: the weapon's picture and name on a background of its tier's
// colour, its price (or where a reserved weapon comes from), the parts gathered toward the next
// level, and the equipped, selected and ready-to-upgrade marks. A tap raises OnWeaponClicked.
#include "arsenal/ArsenalItemData.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI::Windows::Arsenal {

class ArsenalItemUI : public Engine::UI::Button {
 public:
  // Tile size in canvas units.
  static constexpr glm::vec2 kSize{340.0f, 190.0f};

  ArsenalItemUI();

  Engine::Event<int> OnWeaponClicked;

  // Shows `data` (kept for the tile's life: the arsenal's entries outlive its tiles).
  void Fill(const ArsenalItemData& data);
  void SetSelected(bool selected);
  int WeaponId() const { return data_ ? data_->id() : -1; }

 private:
  const ArsenalItemData* data_ = nullptr;
  Engine::UI::Image* background_ = nullptr;
  Engine::UI::Node* icon_ = nullptr;
  Engine::UI::Label* itemName_ = nullptr;
  Engine::UI::Label* priceLabel_ = nullptr;
  Engine::UI::Node* progressPart_ = nullptr;
  Engine::UI::Image* progressFill_ = nullptr;
  Engine::UI::Label* progressText_ = nullptr;
  Engine::UI::Node* canUpgradeBar_ = nullptr;
  Engine::UI::Image* equiped_ = nullptr;
  Engine::UI::Node* selected_ = nullptr;
  int shownIcon_ = -1;
};

// A small tile of an equipped weapon: tier colour, picture, ready-to-upgrade mark. Empty when the
// slot holds nothing.
class ArsenalEquippedSlotUI : public Engine::UI::Button {
 public:
  explicit ArsenalEquippedSlotUI(std::string name);
  void Fill(const ArsenalItemData* data);
  void SetSelected(bool selected);

 private:
  Engine::UI::Image* background_ = nullptr;
  Engine::UI::Node* icon_ = nullptr;
  Engine::UI::Node* canUpgradeBar_ = nullptr;
  Engine::UI::Node* selected_ = nullptr;
  int shownIcon_ = -1;
};

}  // namespace Source::Scripts::UI::Windows::Arsenal
