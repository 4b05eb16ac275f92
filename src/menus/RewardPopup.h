#pragma once
// The reward pop-up of the menu scene: the reward's picture (the weapon's own silhouette for a weapon
// or its parts, the kind's icon otherwise), "+count" and an optional message; its
// button closes it and then runs the settings' YesClick. The reward path shows one pop-up per
// granted reward, each after the previous one was closed (RewardManager::ShowingRewards), through the
// presenter InstallRewardPopups() gives it.
#include <functional>
#include <string>

#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::UI {

class RewardPopup final : public BaseWindow {
 public:
  std::string_view Name() const override { return "RewardPopup"; }

  // Shows the pop-up in the menu scene; anywhere else nothing happens.
  static void TryShowWindow(const RewardItem& icon, int count, std::function<void()> yesClick, std::string message = {});

  Engine::UI::Button& CloseButton() const { return *button_; }
  const Look::FittedLabel& CountText() const { return *count_; }
  const Look::FittedLabel& MessageText() const { return *message_; }
  // The weapon picture shown for a weapon or parts reward (inactive for every other kind), and the icon.
  const Engine::UI::Node& WeaponPicture() const { return *weaponIcon_; }
  const Engine::UI::Image& Icon() const { return *icon_; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void Close();

  Engine::UI::Image* icon_ = nullptr;
  Engine::UI::Node* weaponIcon_ = nullptr;
  Look::FittedLabel* count_ = nullptr;
  Look::FittedLabel* message_ = nullptr;
  Engine::UI::Button* button_ = nullptr;
  std::function<void()> yesClick_;
};

// Lets the reward path show its pop-ups through the menu scene's window manager.
void InstallRewardPopups();

}  // namespace Source::Scripts::UI
