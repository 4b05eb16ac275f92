#include "progressionwindows/DailyRewardWindow.h"

#include "platform/core/Format.h"
#include "platform/ui/Layout.h"
#include "progression/DailyRewardManager.h"
#include "progressionwindows/DailyRewardView.h"

namespace Source::Scripts::UI::Windows {

using namespace Engine::UI;

namespace {

constexpr glm::vec2 kCell{200.0f, 300.0f};
constexpr float kDayLabel = 60.0f;
// The panel holds its title, the row of days under it and, only when nothing can be claimed, the
// line asking to come back: it is sized to what it shows, so no empty band is left below the row.
constexpr float kRowTop = Look::Spacing::Medium + 100.0f + Look::Spacing::Small;
constexpr float kRowBottom = kRowTop + kCell.y + kDayLabel;
constexpr float kComeBackLine = 60.0f;
constexpr float kPanelWidth = 1640.0f;
constexpr float kPanelHeight = kRowBottom + Look::Spacing::Large;
constexpr float kPanelHeightWithComeBack = kRowBottom + Look::Spacing::Small + kComeBackLine + Look::Spacing::Medium;
// Single items (a weapon, one armour) are the rare days; piles of coins or parts the simple ones.
constexpr glm::vec4 kRareBack{0.30f, 0.20f, 0.40f, 1.0f};
constexpr glm::vec4 kRareShine{0.66f, 0.44f, 0.83f, 1.0f};
constexpr glm::vec4 kSimpleShine{0.96f, 0.62f, 0.12f, 0.55f};

}  // namespace

void DailyRewardWindow::Build(Node& content) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}));
  panel_ = &panel;
  Look::AddTitle(panel, "ui.dailyrewards");
  auto& close = Look::AddCloseButton(panel);
  subscriptions_ += close.onClick.Subscribe([this] {
    if (IsBackButtonEnabled) Hide();
  });
  auto& row = panel.AddChild<HorizontalLayout>("Days");
  row.rect = RectTransform::Fixed({0.5f, 1.0f}, {0, -kRowTop},
                                  {kCell.x * kDays + Look::Spacing::Medium * (kDays - 1), kCell.y + kDayLabel}, {0.5f, 1.0f});
  row.spacing = Look::Spacing::Medium;
  row.crossAlign = CrossAlign::Center;
  for (int day = 0; day < kDays; ++day) {
    DailyRewardItemUI& ui = dailyRewards_[static_cast<std::size_t>(day)];
    auto& holder = row.AddChild<Node>(Engine::Format("Day {0}", day + 1));
    holder.rect.sizeDelta = {kCell.x, kCell.y + kDayLabel};
    ui.shine = &holder.AddChild<Image>("Shine", kSimpleShine);
    ui.shine->rect = RectTransform::Fixed({0.5f, 0}, {0, 0}, kCell + glm::vec2(12.0f), {0.5f, 0});
    ui.shine->raycastTarget = false;
    ui.button = &holder.AddChild<RewardCellUI>("Reward", kCell);
    ui.button->rect = RectTransform::Fixed({0.5f, 0}, {0, 6}, kCell, {0.5f, 0});
    ui.scale = &ui.button->AddChild<UIPulseEffectBase>(false);
    ui.dayNumber = &Look::AddText(holder, "DayNumber", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kDayLabel - 10}}, Look::TypeScale::Body,
                                  Look::Palette::Text);
    subscriptions_ += ui.button->onClick.Subscribe([this, day] { OnItemClicked(day); });
  }
  comeBack_ = &Look::AddText(panel, "ComeBack", {{0, 0}, {1, 0}, {0.5f, 0}, {0, Look::Spacing::Medium}, {-100, kComeBackLine}},
                             Look::TypeScale::Body, Look::Palette::TextDim, "ui.dailyrewards.comeback");
}

void DailyRewardWindow::OnShow(const std::any&) {
  Fill();
}

void DailyRewardWindow::Fill() {
  bool anyClaimable = false;
  for (int day = 0; day < kDays; ++day) {
    DailyRewardItemUI& ui = dailyRewards_[static_cast<std::size_t>(day)];
    const DailyRewardCellView cell = DescribeRewardCell(day);
    ui.button->ShowReward(cell.reward, cell.countText, cell.kindText);
    ui.dayNumber->SetText(cell.dayText);
    ui.button->Background().color = cell.rare ? kRareBack : Look::Palette::PanelRaised;
    ui.shine->color = cell.rare ? kRareShine : kSimpleShine;
    ui.shine->SetActive(!cell.taken);
    // A taken day shows its mark; its count and back give way to it.
    ui.button->SetTaken(cell.taken);
    ui.button->CountText().SetActive(!cell.taken);
    ui.button->Background().SetActive(!cell.taken);
    ui.button->interactable = cell.canClaim;
    ui.button->SetLocked(!cell.taken && !cell.canClaim);
    // The pulse also has to come back by itself whenever the row comes into view again.
    ui.scale->playWhenShown = cell.canClaim;
    if (cell.canClaim) {
      ui.scale->Play();
    } else {
      ui.scale->Stop();
    }
    anyClaimable = anyClaimable || cell.canClaim;
  }
  comeBack_->SetActive(!anyClaimable);
  panel_->rect.sizeDelta.y = anyClaimable ? kPanelHeight : kPanelHeightWithComeBack;
}

void DailyRewardWindow::OnItemClicked(int day) {
  if (ClaimDailyReward(day)) Fill();
}

}  // namespace Source::Scripts::UI::Windows
