/*
 * Builds the battle-pass window once and afterwards only copies fresh values into its widgets.
 * Build creates the header, the scrolling level columns and the purchase button, keeping pointers
 * to the parts that change. OnShow fills them through Refresh and scrolls to the current level;
 * taps, purchases and changes of experience or balance later refresh the parts they affect. The
 * values come from the Describe functions, and a claim goes through BattlePassManager.
 */
#include "progressionwindows/BattlePassWindow.h"

#include "arsenal/WidgetParts.h"
#include "catalogue/GameData.h"
#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "menus/CurrencyPanel.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/Layout.h"
#include "progression/BattlePassManager.h"
#include "progression/Experience.h"
#include "progressionwindows/BattlePassView.h"

namespace Source::Scripts::UI::Windows {

using namespace Engine::UI;
using BattlePass::BattlePassManager;

namespace {

// Two cells and the band fit the levels' view on the shortest screen (a phone's, 978 units high).
constexpr glm::vec2 kCell{210.0f, 210.0f};
// Two cells and the band take 2 × 210 + 150 = 570 units. The levels' view has 978 - 220 - 170 =
// 588 on the shortest screen, so 18 units are left before a larger cell or band no longer fits.
constexpr float kBand = 150.0f;  // the middle band with the level number and the bars
constexpr float kNumber = 72.0f;  // the level number's circle, clear of the progress text under it

}  // namespace

void BattlePassWindow::Build(Node& content) {
  Look::AddPanel(content, "Backdrop", RectTransform::Stretch(), Look::Palette::Backdrop);
  Look::AddTitle(content, "ui.battlepass");
  auto& close = Look::AddCloseButton(content);
  subscriptions_ += close.onClick.Subscribe([this] {
    if (IsBackButtonEnabled) Hide();
  });
  auto& coins = content.AddChild<CurrencyPanel>();
  // Moves the coin panel left by the close button's width and a gap, so the two do not overlap in
  // the corner.
  coins.rect.anchoredPosition.x -= Look::Sizes::CloseButton.x + Look::Spacing::Large;

  season_ = &Look::AddText(content, "Season", RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -150}, {600, 70}, {0, 1}),
                           Look::TypeScale::Button, Look::Palette::Accent, {}, TextAlign::Left);
  timeLeft_ = &Look::AddText(content, "TimeLeft", RectTransform::Fixed({1, 1}, {-Look::Spacing::Edge, -150}, {600, 70}, {1, 1}),
                             Look::TypeScale::Body, Look::Palette::TextDim, {}, TextAlign::Right);
  // Insets of the levels' area, shared by the track labels and the scroll view; both must use the
  // same values for the labels to line up with their rows of cells.
  const float top = 220.0f, bottom = 170.0f;
  auto& tracks = content.AddChild<Node>("Tracks");
  // Stretches vertically with a height 390 less than the parent's and a centre shifted by (170 -
  // 220) / 2 = -25, which leaves exactly 220 above and 170 below, matching the scroll view.
  tracks.rect = {{0, 0}, {0, 1}, {0, 0.5f}, {Look::Spacing::Edge, (bottom - top) / 2}, {200, -(top + bottom)}};
  Look::AddText(tracks, "PremiumTrack", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kCell.y}}, Look::TypeScale::Body,
                Look::Palette::Gold, "ui.battlepass.premium");
  Look::AddText(tracks, "FreeTrack", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kCell.y}}, Look::TypeScale::Body,
                Look::Palette::Text, "ui.battlepass.free");

  view_ = &content.AddChild<ScrollView>("Levels");
  // The left inset leaves room for the 200-wide track labels plus a gap of 20.
  view_->rect = RectTransform::Stretch(Look::Spacing::Edge + 220, bottom, Look::Spacing::Edge, top);
  view_->horizontal = true;
  view_->vertical = false;
  rowContainer_ = &view_->Content();
  // Anchored to the left edge with its pivot there, the container has its width set by BuildRows,
  // and its x position is the scroll offset: 0 shows the first level, negative values move on to
  // later ones.
  rowContainer_->rect.anchorMin = {0, 0};
  rowContainer_->rect.anchorMax = {0, 1};
  rowContainer_->rect.pivot = {0, 0.5f};
  BuildRows();

  buyButton_ = &Look::AddButton(content, "BuyExperience",
                                RectTransform::Fixed({0.5f, 0}, {0, Look::Spacing::Large}, {620, 110}, {0.5f, 0}),
                                Look::ButtonKind::Primary);
  subscriptions_ += buyButton_->onClick.Subscribe([this] {
    // A refused purchase changes nothing, so the window is left as it is.
    if (BuyExperience()) Refresh();
  });
  experienceUpdated_ = BattlePass::Experience::Updated().Subscribe([this] {
    // A hidden window skips the work, because OnShow refreshes everything before it is seen again.
    if (IsShown()) Refresh();
  });
  // Coins from an advert or a pop-up while the window shows may make the purchase affordable.
  balanceUpdated_ = Inventory::Currency::Updated().Subscribe([this](int) { RefreshPurchase(); });
}

// Creates one column per level: the premium cell at the top, the free cell at the bottom and the
// band with number and bars between them. The widgets are recorded in itemsUI_ under the level's
// index, which the refresh methods rely on.
void BattlePassWindow::BuildRows() {
  const auto& levels = BattlePassManager::Instance().Items();
  auto& row = rowContainer_->AddChild<HorizontalLayout>("Rows");
  row.rect = RectTransform::Stretch();
  row.stretchCross = true;
  // Sized once before the loop, so the references taken to its entries stay valid while the
  // columns are built.
  itemsUI_.resize(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    BattlePassItemBundleUI& ui = itemsUI_[i];
    auto& column = row.AddChild<Node>(Engine::Format("Level {0}", i));
    column.rect.sizeDelta = {kColumnWidth, 0};
    ui.root = &column;
    ui.premiumItem = &column.AddChild<RewardCellUI>("Premium", kCell);
    ui.premiumItem->rect = RectTransform::Fixed({0.5f, 1}, {0, 0}, kCell, {0.5f, 1});
    ui.commonItem = &column.AddChild<RewardCellUI>("Common", kCell);
    ui.commonItem->rect = RectTransform::Fixed({0.5f, 0}, {0, 0}, kCell, {0.5f, 0});
    auto& band = column.AddChild<Node>("Band");
    band.rect = {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, kBand}};
    ui.levelProgress = &Look::AddBar(band, "LevelProgress", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 14}});
    ui.levelNumberBack = &band.AddChild<Image>("NumberBack", Look::Palette::Track);
    ui.levelNumberBack->sprite = DefaultSprites::Circle();
    ui.levelNumberBack->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {kNumber, kNumber});
    ui.levelNumber = &Look::AddText(*ui.levelNumberBack, "Number", RectTransform::Stretch(8, 8, 8, 8),
                                    Look::TypeScale::Button, Look::Palette::Text);
    // Levels are counted from 0 in the code but shown from 1, so index 0 reads "1".
    ui.levelNumber->SetText(Engine::Format("{0}", i + 1));
    ui.currentLevelProgress = &Look::AddBar(band, "CurrentLevelProgress", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-30, 12}},
                                            Look::Palette::Positive);
    ui.currentLevelProgressText = &Look::AddText(band, "CurrentLevelProgressText", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-20, 28}},
                                                 Look::TypeScale::Caption, Look::Palette::Text);
    // Copied into the handlers by value, so each cell keeps its own level after the loop has moved
    // on.
    const int index = static_cast<int>(i);
    subscriptions_ += ui.commonItem->onClick.Subscribe([this, index] { OnItemClicked(index, false); });
    subscriptions_ += ui.premiumItem->onClick.Subscribe([this, index] { OnItemClicked(index, true); });
  }
  // CentreOffset divides this width by the number of levels to get its step back, so both have to
  // use the same count.
  rowContainer_->rect.sizeDelta.x = kColumnWidth * static_cast<float>(levels.size());
}

void BattlePassWindow::OnShow(const std::any&) {
  Refresh();
  // Centring happens only on showing; Refresh leaves the scroll position alone, so a claim or
  // purchase does not move the view under the player's finger.
  Centre();
}

void BattlePassWindow::Refresh() {
  RefreshCells();
  RefreshProgress();
  RefreshHeader();
  RefreshPurchase();
}

void BattlePassWindow::RefreshCells() {
  for (std::size_t i = 0; i < itemsUI_.size(); ++i) {
    for (bool premium : {false, true}) {
      // The same description decides in OnItemClicked whether a tap may claim, so what a cell
      // shows and what it allows follow one rule.
      const BattlePassCellView cell = DescribeCell(static_cast<int>(i), premium);
      RewardCellUI& ui = premium ? *itemsUI_[i].premiumItem : *itemsUI_[i].commonItem;
      ui.ShowReward(cell.reward, cell.countText, cell.kindText);
      ui.SetLocked(cell.showLock);
      ui.SetTaken(cell.showGotMark);
    }
  }
}

void BattlePassWindow::RefreshProgress() {
  const BattlePassManager& pass = BattlePassManager::Instance();
  const auto rows = DescribeRows(pass.Items(), pass.LastAvailableIndex(), pass.ExperienceDivisionReminder());
  // Bounded by both sizes, because the widgets were created in Build while the rows are computed
  // from the levels anew each time.
  for (std::size_t i = 0; i < itemsUI_.size() && i < rows.size(); ++i) {
    const BattlePassRowView& row = rows[i];
    BattlePassItemBundleUI& ui = itemsUI_[i];
    ui.levelProgress->fillAmount = row.levelProgress;
    ui.currentLevelProgress->fillAmount = row.currentLevelProgress;
    // Switches the parent of the filled image, so what surrounds the fill is hidden along with it.
    ui.currentLevelProgress->Parent()->SetActive(row.showCurrentLevelProgress);
    ui.currentLevelProgressText->SetActive(!row.currentLevelProgressText.empty());
    ui.currentLevelProgressText->SetText(row.currentLevelProgressText);
    // A filled number: a white back and black digits.
    ui.levelNumberBack->color = row.numberFilled ? Look::Palette::Text : Look::Palette::Track;
    ui.levelNumber->style.color = row.numberFilled ? Look::Palette::TextOnAccent : Look::Palette::Text;
  }
}

void BattlePassWindow::RefreshHeader() {
  const BattlePassHeaderView header = DescribeHeader(Engine::Clock::Now(), BattlePassManager::Instance().SeasonNumber());
  timeLeft_->SetText(header.timeLeft);
  season_->SetText(header.season);
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  // The price and amount are read from the game data at each refresh, the same fields
  // BuyExperience uses, so the label matches what a tap costs and gives.
  Look::ButtonLabel(*buyButton_).SetText(Engine::Format("{0} +{1}   <sprite=0> {2}",
                                                        Tavrin::Localization::LocalizationController::Get("ui.battlepass.buyexp"),
                                                        data.BattlePassExpForBuy, data.BattlePassExpPrice));
}

void BattlePassWindow::RefreshPurchase() {
  // Dimmed and deaf to taps while the coins are short, as every unaffordable purchase.
  buyButton_->interactable = CanBuyExperience();
}

void BattlePassWindow::Centre() {
  const BattlePassManager& pass = BattlePassManager::Instance();
  const float width = rowContainer_->rect.sizeDelta.x;
  // The view keeps the container covering it, so the offset is clamped at the last screenful.
  rowContainer_->rect.anchoredPosition.x = CentreOffset(width, static_cast<int>(itemsUI_.size()), pass.LastAvailableIndex());
}

float BattlePassWindow::RowsOffset() const { return rowContainer_->rect.anchoredPosition.x; }

void BattlePassWindow::OnItemClicked(int index, bool isPremium) {
  const BattlePassCellView cell = DescribeCell(index, isPremium);
  // The state is read anew at the tap, so a locked cell or one already received is ignored
  // whatever was last drawn.
  if (!cell.IsClaimable()) return;
  // The cells are redrawn only after a successful claim; experience and level progress are not
  // part of it, and a changed balance reaches the button through its own subscription.
  if (BattlePassManager::Instance().AddRewardToUser(index, isPremium)) RefreshCells();
}

}  // namespace Source::Scripts::UI::Windows
