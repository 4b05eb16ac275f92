/*
 * Builds a fixed set of row widgets once, then refills them from the task handler's current list.
 * Rows are tied to a place in that list, not to a task, so the same widgets show whatever task
 * stands there after a claim or swap. Both click handlers look the task up again and check it
 * through DescribeTaskRow, the same rules that decide what Fill shows, before they change
 * anything; Fill then redraws all rows.
 */
#include "progressionwindows/DailyTasksWindow.h"

#include "arsenal/WidgetParts.h"
#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "menus/MenuIcons.h"
#include "platform/core/Format.h"
#include "progressionwindows/DailyTaskRowView.h"

namespace Source::Scripts::UI::Windows {

using namespace Engine::UI;
using DailyTasks::DailyTasksHandler;

namespace {

constexpr glm::vec2 kPanel{1400.0f, 800.0f};
constexpr float kRowHeight = 190.0f;

}  // namespace

void DailyTasksWindow::Build(Node& content) {
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, kPanel));
  Look::AddTitle(panel, "ui.dailytasks");
  auto& close = Look::AddCloseButton(panel);
  subscriptions_ += close.onClick.Subscribe([this] {
    if (IsBackButtonEnabled) Hide();
  });
  // The list's size does not matter here: Fill hides the places that have no task.
  for (std::size_t place = 0; place < dailyTasks_.size(); ++place) BuildRow(panel, place);
}

void DailyTasksWindow::BuildRow(Node& panel, std::size_t place) {
  DailyTaskItemUI& ui = dailyTasks_[place];
  // Offsets run down from the panel's top edge: place 0 starts 150 below it, and each further row
  // sits one row height plus one medium gap lower.
  const float y = -150.0f - static_cast<float>(place) * (kRowHeight + Look::Spacing::Medium);
  ui.root = &Look::AddPanel(panel, Engine::Format("Task {0}", place),
                            {{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-2 * Look::Spacing::Large, kRowHeight}}, Look::Palette::PanelRaised);
  ui.isGivenBack = &ui.root->AddChild<Image>("Taken", Look::Palette::Shade);
  ui.isGivenBack->rect = RectTransform::Stretch();
  // The overlay stretches over the whole row, so it must not catch taps meant for the buttons.
  ui.isGivenBack->raycastTarget = false;

  ui.back = &ui.root->AddChild<Image>("RewardBack", Look::Palette::Track);
  ui.back->rect = RectTransform::Fixed({0, 0.5f}, {Look::Spacing::Medium, 0}, {150, 150}, {0, 0.5f});
  ui.icon = &ui.back->AddChild<Image>("Icon");
  ui.icon->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 12}, {90, 90});
  ui.icon->raycastTarget = false;
  ui.count = &Look::AddText(*ui.back, "Count", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-10, 40}}, Look::TypeScale::Caption,
                            Look::Palette::Gold);

  // Widths kept free at the row's left for the reward picture and at its right for the two
  // buttons. The stretched description gives up both, 630 in all.
  const float left = 200.0f, right = 430.0f;
  ui.description = &Look::AddText(*ui.root, "Description", {{0, 1}, {1, 1}, {0, 1}, {left, -28}, {-left - right, 60}},
                                  Look::TypeScale::Body, Look::Palette::Text, {}, TextAlign::Left);
  // The bar gives up 150 more than the description, which leaves room for the 140-wide progress
  // text ending at the right margin, with a gap of 10 between them.
  ui.progressVisual = &Look::AddBar(*ui.root, "Progress", {{0, 0}, {1, 0}, {0, 0}, {left, 42}, {-left - right - 150, 22}});
  ui.progressText = &Look::AddText(*ui.root, "ProgressText", {{1, 0}, {1, 0}, {1, 0}, {-right, 30}, {140, 46}},
                                   Look::TypeScale::Body, Look::Palette::Text, {}, TextAlign::Right);

  ui.getButton = &Look::AddButton(*ui.root, "Claim", RectTransform::Fixed({1, 0.5f}, {-Look::Spacing::Medium, 0}, {260, 110}, {1, 0.5f}),
                                  Look::ButtonKind::Positive, "ui.claim.button");
  ui.refreshButton = &Look::AddButton(*ui.root, "Change",
                                      RectTransform::Fixed({1, 0.5f}, {-Look::Spacing::Medium - 280, 0}, {120, 110}, {1, 0.5f}),
                                      Look::ButtonKind::Normal);
  Look::ButtonLabel(*ui.refreshButton).SetText("<b>↻</b>");
  ui.notification = &ui.getButton->AddChild<Image>("Notification", Look::Palette::Negative);
  ui.notification->sprite = DefaultSprites::Circle();
  ui.notification->rect = RectTransform::Fixed({1, 1}, {10, 10}, {36, 36}, {1, 1});
  ui.notification->raycastTarget = false;
  ui.scale = &ui.notification->AddChild<UIPulseEffectBase>(false);
  // The place is captured by value, so each handler keeps its own row number after the building
  // loop ends.
  subscriptions_ += ui.getButton->onClick.Subscribe([this, place] { OnGetClicked(place); });
  subscriptions_ += ui.refreshButton->onClick.Subscribe([this, place] { OnChangeClicked(place); });
}

void DailyTasksWindow::OnShow(const std::any&) {
  Fill();
}

void DailyTasksWindow::Fill() {
  const auto& tasks = DailyTasksHandler::Instance().GetCurrentTasks();
  const bool advert = Inventory::Currency::IsRewardedAdvertServiceInstalled();
  for (std::size_t place = 0; place < dailyTasks_.size(); ++place) {
    DailyTaskItemUI& ui = dailyTasks_[place];
    ui.root->SetActive(place < tasks.size());
    // A hidden row keeps its old contents; they are overwritten once a task stands at its place
    // again.
    if (place >= tasks.size()) continue;
    const DailyTaskRowView row = DescribeTaskRow(tasks[place]);
    ui.isGivenBack->SetActive(row.taken);
    ui.back->SetActive(!row.taken);
    ui.notification->SetActive(row.showNotification);
    // The pulse also has to come back by itself whenever the row comes into view again.
    ui.scale->playWhenShown = row.pulse;
    if (row.pulse) {
      ui.scale->Play();
    } else {
      ui.scale->Stop();
    }
    ui.icon->sprite = Look::IconFor(row.reward);
    ui.count->SetText(row.countText);
    ui.description->SetText(row.description);
    ui.progressText->SetText(row.progressText);
    ui.progressVisual->fillAmount = row.progressFill;
    ui.getButton->interactable = row.claimEnabled;
    // A claimed row keeps its button, disabled by claimEnabled, and only the label changes to say
    // so.
    Look::ButtonLabel(*ui.getButton).SetText(
        Tavrin::Localization::LocalizationController::Get(row.taken ? "ui.claimed.button" : "ui.claim.button"));
    // Swapping needs an advert; without an advert service the button is not offered.
    ui.refreshButton->SetActive(row.showChange && advert);
  }
}

void DailyTasksWindow::OnGetClicked(std::size_t place) {
  const auto& tasks = DailyTasksHandler::Instance().CurrentTasks();
  // Tested against the handler's present list rather than the button's look, so a tap on a
  // missing, incomplete or already claimed task grants nothing.
  if (place >= tasks.size() || !DescribeTaskRow(tasks[place]).claimEnabled) return;
  DailyTasksHandler::Instance().GetReward(place);
  Fill();
}

void DailyTasksWindow::OnChangeClicked(std::size_t place) {
  const auto& tasks = DailyTasksHandler::Instance().CurrentTasks();
  if (place >= tasks.size() || !DescribeTaskRow(tasks[place]).showChange) return;
  // The advert callback can outlive this window, so it carries a weak handle instead of a bare
  // this. The window owns the only lasting shared pointer, so lock() comes back empty once the
  // window is destroyed.
  std::weak_ptr<DailyTasksWindow*> self = self_;
  Inventory::Currency::TryAddCurrencyForAds([self, place] {
    auto alive = self.lock();
    if (!alive) return;
    // The swap comes before the refill, since Fill reads the handler's list and would otherwise
    // draw the old task again.
    DailyTasksHandler::Instance().ChangeTask(place);
    (*alive)->Fill();
  });
}

}  // namespace Source::Scripts::UI::Windows
