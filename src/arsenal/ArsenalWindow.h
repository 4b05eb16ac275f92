#pragma once
// The arsenal window: the tabs by slot, the list of tiles, the selected weapon turning on its stand,
// its characteristics, the buttons that buy, upgrade and equip it, the two equipped weapons and the
// armour and grenade stock. What it shows comes from ArsenalModel; this class only draws it.
#include <array>
#include <memory>
#include <vector>

#include "arsenal/ArsenalItemUI.h"
#include "arsenal/ArsenalModel.h"
#include "arsenal/ArsenalWeaponInfo.h"
#include "arsenal/ArsenalWeaponStage.h"
#include "arsenal/WidgetParts.h"
#include "menus/BaseWindow.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"
#include "menus/MenuLook.h"

namespace Source::Scripts::UI::Windows::Arsenal {

class ArsenalWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "ArsenalWindow";
  std::string_view Name() const override { return WindowName; }

  // Shows the arsenal through the window manager.
  static void ShowWindow();

  ArsenalModel& Model() { return *model_; }
  // Null before the window was built.
  const ArsenalWeaponStage* Stage() const { return stage_.get(); }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;
  void OnHide() override;
  void OnVisible() override;

 private:
  struct CharacteristicRow {
    Engine::UI::Label* caption = nullptr;
    Engine::UI::Label* value = nullptr;
    Engine::UI::Image* bar = nullptr;
  };
  struct TabButton {
    GunSlot slot = GunSlot::Primary;
    Engine::UI::Button* button = nullptr;
  };

  void BuildList(Engine::UI::Node& root);
  void BuildDetails(Engine::UI::Node& root);
  void BuildStand(Engine::UI::Node& root);
  Engine::UI::Button& AddActionButton(Engine::UI::Node& parent, const char* name, float y, Look::ButtonKind kind,
                                      Engine::UI::Label*& label);
  void Redraw();
  void FillTiles();
  void FillDetails();
  void FillStock();
  void ShowPassingMessage(const std::string& text);
  void UpdatePassingMessage();

  // Built with the window: the inventory and the stand's world are there by then.
  std::unique_ptr<ArsenalModel> model_;
  std::unique_ptr<ArsenalWeaponStage> stage_;
  std::array<TabButton, 2> tabs_;
  Engine::UI::ScrollView* list_ = nullptr;
  Engine::UI::GridLayout* grid_ = nullptr;
  std::vector<ArsenalItemUI*> tiles_;
  Engine::UI::Label* weaponName_ = nullptr;
  Engine::UI::Label* weaponLevel_ = nullptr;
  std::array<CharacteristicRow, kWeaponRows.size()> rows_;
  Engine::UI::Button* buyOrUpgradeButton_ = nullptr;
  Engine::UI::Label* buyOrUpgradeLabel_ = nullptr;
  Engine::UI::Button* buyMaxUpgradeButton_ = nullptr;
  Engine::UI::Label* buyMaxUpgradeLabel_ = nullptr;
  Engine::UI::Button* equipButton_ = nullptr;
  Engine::UI::Label* equipLabel_ = nullptr;
  Engine::UI::Button* getDetailsButton_ = nullptr;
  Engine::UI::Label* getDetailsCount_ = nullptr;
  ArsenalEquippedSlotUI* primaryEquippedWeapon_ = nullptr;
  ArsenalEquippedSlotUI* secondaryEquippedWeapon_ = nullptr;
  Engine::UI::Label* armorItemsCount_ = nullptr;
  Engine::UI::Label* mglItemsCount_ = nullptr;
  Engine::UI::Label* passingMessage_ = nullptr;
  double passingMessageUntil_ = 0.0;
  Engine::SubscriptionBag subscriptions_;
  Engine::Subscription beforeLayout_;
};

// Adds the arsenal to the windows the menu scene builds.
void RegisterArsenalWindow();

}  // namespace Source::Scripts::UI::Windows::Arsenal
