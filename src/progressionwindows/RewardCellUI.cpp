/*
 * Creates all child nodes in the constructor; the setters afterwards change just their content or
 * visibility. The veil and the check are switched separately, so a cell can show both, and the
 * header's queries read the nodes' own active state instead of separate flags.
 */
#include "progressionwindows/RewardCellUI.h"

#include "menus/MenuIcons.h"

namespace Source::Scripts::UI::Windows {

using namespace Engine::UI;

RewardCellUI::RewardCellUI(std::string name, glm::vec2 size) : Button(std::move(name), Look::Palette::PanelRaised) {
  rect.sizeDelta = size;
  background_ = &AddChild<Image>("Back", Look::Palette::PanelRaised);
  // The inset of 4 leaves a rim of the button itself around the background, visible once the two
  // differ in colour.
  background_->rect = RectTransform::Stretch(4, 4, 4, 4);
  background_->raycastTarget = false;
  // The icon keeps clear of the count above it and the kind below it.
  const float iconSize = std::min(size.x, size.y) * 0.45f;
  icon_ = &AddChild<Image>("Icon");
  // For a 200 by 200 cell the icon is 90 wide and sits 8 above the middle, spanning 63 to 153; the
  // kind ends at 38 and the count begins at 158.
  icon_->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, size.y * 0.04f}, {iconSize, iconSize});
  icon_->raycastTarget = false;
  count_ = &Look::AddText(*this, "Count", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {-16, size.y * 0.18f}},
                          Look::TypeScale::Body, Look::Palette::Gold);
  kind_ = &Look::AddText(*this, "Type", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-16, size.y * 0.16f}},
                         Look::TypeScale::Caption, Look::Palette::TextDim);
  lock_ = &AddChild<Image>("Lock", Look::Palette::Shade);
  lock_->rect = RectTransform::Stretch();
  lock_->raycastTarget = false;
  taken_ = &AddChild<Image>("GotMark", Look::Palette::Positive);
  taken_->rect = RectTransform::Fixed({1, 1}, {-6, -6}, {52, 52}, {1, 1});
  static_cast<Image*>(taken_)->sprite = DefaultSprites::Circle();
  taken_->raycastTarget = false;
  Look::AddText(*taken_, "Check", RectTransform::Stretch(), Look::TypeScale::Body, Look::Palette::TextOnAccent).SetText("<b>✓</b>");
  taken_->SetActive(false);
}

void RewardCellUI::ShowReward(const RewardItem& reward, const std::string& countText, const std::string& kindText) {
  icon_->sprite = Look::IconFor(reward);
  count_->SetText(countText);
  kind_->SetText(kindText);
}

void RewardCellUI::SetLocked(bool locked) { lock_->SetActive(locked); }
void RewardCellUI::SetTaken(bool taken) { taken_->SetActive(taken); }

}  // namespace Source::Scripts::UI::Windows
