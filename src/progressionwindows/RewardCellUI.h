#pragma once
// A reward as the progression windows show it: the kind's picture, the count and the kind's name
// on a raised tile, with a dark veil while it is locked and a check once it was taken. The battle
// pass's cells and the daily-reward calendar's days are made of it.
#include <string>

#include "catalogue/CatalogueTypes.h"
#include "menus/MenuLook.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI::Windows {

class RewardCellUI : public Engine::UI::Button {
 public:
  RewardCellUI(std::string name, glm::vec2 size);

  void ShowReward(const RewardItem& reward, const std::string& countText, const std::string& kindText);
  void SetLocked(bool locked);
  void SetTaken(bool taken);

  Look::FittedLabel& CountText() const { return *count_; }
  Look::FittedLabel& KindText() const { return *kind_; }
  Engine::UI::Image& Background() const { return *background_; }
  bool IsLocked() const { return lock_->ActiveSelf(); }
  bool IsTaken() const { return taken_->ActiveSelf(); }

 private:
  Engine::UI::Image* background_ = nullptr;
  Engine::UI::Image* icon_ = nullptr;
  Look::FittedLabel* count_ = nullptr;
  Look::FittedLabel* kind_ = nullptr;
  Engine::UI::Image* lock_ = nullptr;
  Engine::UI::Node* taken_ = nullptr;
};

}  // namespace Source::Scripts::UI::Windows
