/*
 * Lays out the arsenal's window and redraws it from the model. Build makes the model and the
 * weapon stage, then the widgets, and only then subscribes to the model's events. Taps go to the
 * model, which answers with Changed, and Redraw then fills tiles, details and stock again from its
 * state. The widgets therefore keep no choice of their own. Showing the window also goes this way:
 * OnShow has the model select its first tab, and the redraw follows from that.
 */
#include "arsenal/ArsenalWindow.h"

#include <algorithm>

#include "arsenal/WidgetParts.h"
#include "menus/CurrencyPanel.h"
#include "menus/ReadingOrder.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "catalogue/GameData.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"

namespace Source::Scripts::UI::Windows::Arsenal {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

namespace {

constexpr float kHeader = 120.0f;     // the title bar's height
constexpr float kListWidth = 740.0f;  // the tile list's panel
constexpr float kDetailsWidth = 560.0f;
constexpr float kGap = 20.0f;
constexpr int kColumns = 2;
constexpr float kTileSpacing = 16.0f;

// The area in front of the stand: a press and drag there turns the weapon.
class RotatorDragArea : public Node {
 public:
  // A press reaches this node only as a raycast target. It keeps a reference to the stage, which
  // therefore has to outlive it.
  explicit RotatorDragArea(const ArsenalWeaponStage& stage) : Node("WeaponView"), stage_(stage) { raycastTarget = true; }
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override {
    // The rotator is fetched anew for each event and may be null, because the scene that holds it
    // can go before the window does.
    if (auto* rotator = stage_.Rotator()) rotator->Press(e.position);
  }
  void OnDrag(const PointerEvent& e) override {
    if (auto* rotator = stage_.Rotator()) rotator->MovePointer(e.position);
  }
  void OnPointerUp(const PointerEvent&) override {
    if (auto* rotator = stage_.Rotator()) rotator->Release();
  }

 private:
  const ArsenalWeaponStage& stage_;
};


}  // namespace

void RegisterArsenalWindow() { WindowTemplates::Add<ArsenalWindow>(); }

// Without a window manager the call does nothing.
void ArsenalWindow::ShowWindow() {
  if (WindowManager* manager = WindowManager::Instance()) manager->ShowWindow<ArsenalWindow>();
}

void ArsenalWindow::Build(Node& content) {
  // Both are made before the widgets: BuildStand hands the stage to the drag area, and the click
  // handlers below call the model.
  model_ = std::make_unique<ArsenalModel>();
  stage_ = std::make_unique<ArsenalWeaponStage>();
  BuildStand(content);
  BuildList(content);
  BuildDetails(content);

  auto& header = Look::AddPanel(content, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kHeader}});
  // The title is narrowed by twice the list's width, 1480 units, and stays centred, which leaves
  // 740 free at each end of the header.
  Look::AddText(header, "Title", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * kListWidth, 0}}, Look::TypeScale::Title,
                Look::Palette::Text, "ui.arsenal");
  auto& close = Look::AddCloseButton(header);
  close.rect = RectTransform::Fixed({1, 0.5f}, {-Look::Spacing::Edge, 0}, {100, 100}, {1, 0.5f});
  subscriptions_ += close.onClick.Subscribe([this] {
    // Read at the time of the tap, so the button follows later changes of the flag.
    if (IsBackButtonEnabled) Hide();
  });
  auto& coins = content.AddChild<CurrencyPanel>();
  // Subtracted from the panel's own offset, so the coins stand left of the close button instead of
  // under it.
  coins.rect.anchoredPosition.x -= Look::Sizes::CloseButton.x + Look::Spacing::Large;

  passingMessage_ = &Look::AddText(content, "PassingMessage", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {900, 110}),
                                   Look::TypeScale::Title, Look::Palette::Accent, {}, TextAlign::Center);
  passingMessage_->SetActive(false);

  // Subscribed after the widgets exist, since Redraw uses them without checking for null.
  subscriptions_ += model_->Changed.Subscribe([this] { Redraw(); });
  subscriptions_ += model_->PassingMessage.Subscribe([this](const std::string& text) { ShowPassingMessage(text); });
  // Armour and grenade counts can change without the model raising Changed, so they have a path of
  // their own that refills just those two lines.
  subscriptions_ += Inventory::InventorySystem::Instance().ConsumableUpdated.Subscribe([this] { FillStock(); });
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    // The message has no timer of its own; its end is checked each time a layout is about to run.
    beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { UpdatePassingMessage(); });
  }
}

void ArsenalWindow::BuildStand(Node& root) {
  auto& view = root.AddChild<RotatorDragArea>(*stage_);
  // The view takes what the side panels leave: 780 units off the left, 600 off the right, 140 off
  // the top and 20 off the bottom. A change of the panel widths moves it along.
  view.rect = RectTransform::Stretch(kListWidth + 2 * kGap, kGap, kDetailsWidth + 2 * kGap, kHeader + kGap);
  weaponName_ = &Look::AddText(view, "WeaponName", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 70}}, 52, Look::Palette::Text, {}, TextAlign::Center);
  weaponLevel_ = &Look::AddText(view, "WeaponLevel", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {0, 46}}, 34, Look::Palette::TextDim, {}, TextAlign::Center);

  auto& equipped = view.AddChild<HorizontalLayout>("EquippedWeapons");
  equipped.rect = RectTransform::Fixed({0.5f, 0}, {0, 10}, {460, 120}, {0.5f, 0});
  equipped.spacing = 20;
  primaryEquippedWeapon_ = &equipped.AddChild<ArsenalEquippedSlotUI>("PrimaryEquipped");
  secondaryEquippedWeapon_ = &equipped.AddChild<ArsenalEquippedSlotUI>("SecondaryEquipped");
  // Choosing the slot's tab also selects the weapon equipped there, so a tap on this small tile
  // brings up its details.
  subscriptions_ += primaryEquippedWeapon_->onClick.Subscribe([this] { model_->OnEquippedPrimarySlotClicked(); });
  subscriptions_ += secondaryEquippedWeapon_->onClick.Subscribe([this] { model_->OnEquippedSecondarySlotClicked(); });

  auto& stock = view.AddChild<VerticalLayout>("Stock");
  stock.rect = RectTransform::Fixed({1, 0}, {0, 140}, {220, 120}, {1, 0});
  stock.spacing = 8;
  stock.stretchCross = true;
  const RectTransform line = RectTransform::Fixed({0, 1}, {0, 0}, {220, 56});
  armorItemsCount_ = &Look::AddText(stock, "ArmorCount", line, 32, Look::Palette::Text, {}, TextAlign::Right);
  mglItemsCount_ = &Look::AddText(stock, "GrenadeCount", line, 32, Look::Palette::Text, {}, TextAlign::Right);
}

void ArsenalWindow::BuildList(Node& root) {
  // The panel is 160 units shorter than the window and its centre lies 60 lower, which leaves 140
  // above it for header and gap and 20 below. The details panel uses the same sums.
  auto& panel = Look::AddPanel(root, "WeaponList", {{0, 0}, {0, 1}, {0, 0.5f}, {kGap, -kHeader / 2}, {kListWidth, -kHeader - 2 * kGap}});
  auto& tabs = panel.AddChild<HorizontalLayout>("Tabs");
  tabs.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kGap}, {-2 * kGap, 90}};
  tabs.spacing = kGap;
  tabs.expandMain = true;
  tabs.stretchCross = true;
  const std::pair<GunSlot, const char*> slots[] = {{GunSlot::Primary, "ui.arsenal.primary"},
                                                   {GunSlot::Secondary, "ui.arsenal.secondary"}};
  // The loop runs over tabs_, so slots needs at least as many entries as that array.
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    auto& button = Look::AddButton(tabs, slots[i].second, {}, Look::ButtonKind::Normal, slots[i].second);
    // Copied so that the handler can capture it by value; slots is a local array and is gone when
    // the tap comes.
    const GunSlot slot = slots[i].first;
    subscriptions_ += button.onClick.Subscribe([this, slot] { model_->SelectTab(slot); });
    tabs_[i] = {slot, &button};
  }
  list_ = &panel.AddChild<ScrollView>("Tiles");
  list_->rect = RectTransform::Stretch(kGap, kGap, kGap, 90 + 2 * kGap);
  grid_ = &list_->Content().AddChild<GridLayout>("Grid");
  // The grid stretches over the scroll content, whose height FillTiles sets from the number of
  // rows.
  grid_->rect = RectTransform::Stretch();
  grid_->cellSize = ArsenalItemUI::kSize;
  grid_->spacing = {kTileSpacing, kTileSpacing};
  grid_->columns = kColumns;
}

// Hands the button's label back through `label`, so that FillDetails can change the text later.
// `y` is measured up from the panel's bottom edge.
Button& ArsenalWindow::AddActionButton(Node& parent, const char* name, float y, Look::ButtonKind kind, Label*& label) {
  auto& button = Look::AddButton(parent, name, RectTransform::Fixed({0.5f, 0}, {0, y}, {kDetailsWidth - 2 * kGap, 96}, {0.5f, 0}),
                                 kind);
  label = &Look::ButtonLabel(button);
  return button;
}

void ArsenalWindow::BuildDetails(Node& root) {
  auto& panel = Look::AddPanel(root, "Details", {{1, 0}, {1, 1}, {1, 0.5f}, {-kGap, -kHeader / 2}, {kDetailsWidth, -kHeader - 2 * kGap}});
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto& row = panel.AddChild<Node>("Characteristic");
    // Rows are 76 high and start 84 apart, which leaves 8 between them: the first begins 20 below
    // the panel's top, the third 188.
    row.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -kGap - 84.0f * static_cast<float>(i)}, {-2 * kGap, 76}};
    rows_[i].caption = &Look::AddText(row, "Caption", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}}, 30, Look::Palette::TextDim, {}, TextAlign::Left);
    rows_[i].value = &Look::AddText(row, "Value", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}}, 32, Look::Palette::Text, {}, TextAlign::Right);
    rows_[i].bar = &Look::AddBar(row, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 16}}, Look::Palette::Accent);
  }
  // The four buttons are stacked upward in steps of 112, their height of 96 plus 16 between them,
  // at 20, 132, 244 and 356. Each has a fixed place, so hiding one leaves a gap and does not move
  // the others.
  getDetailsButton_ = &AddActionButton(panel, "GetParts", kGap, Look::ButtonKind::Normal, getDetailsCount_);
  equipButton_ = &AddActionButton(panel, "Equip", kGap + 112, Look::ButtonKind::Positive, equipLabel_);
  buyMaxUpgradeButton_ = &AddActionButton(panel, "BuyMax", kGap + 224, Look::ButtonKind::Normal, buyMaxUpgradeLabel_);
  buyOrUpgradeButton_ = &AddActionButton(panel, "BuyOrUpgrade", kGap + 336, Look::ButtonKind::Primary, buyOrUpgradeLabel_);
  subscriptions_ += buyOrUpgradeButton_->onClick.Subscribe([this] { model_->OnBuyOrUpgradeButtonClicked(); });
  subscriptions_ += buyMaxUpgradeButton_->onClick.Subscribe([this] { model_->OnBuyMaxUpgradeButtonClicked(); });
  subscriptions_ += equipButton_->onClick.Subscribe([this] { model_->OnEquipButtonClicked(); });
  subscriptions_ += getDetailsButton_->onClick.Subscribe([this] { model_->OnGetDetailsButtonClicked(); });
}

void ArsenalWindow::OnShow(const std::any&) {
  // Asked at each showing, so a change of reading direction is picked up the next time the window
  // opens.
  stage_->SetMirrored(Look::IsRightToLeft());
  // Ends in Changed, which runs Redraw; no separate call is needed here.
  model_->OnShow();
}

void ArsenalWindow::OnHide() {
  // Otherwise a message still on screen at closing could appear again with the next showing.
  passingMessage_->SetActive(false);
  stage_->SetVisible(false);
}

// The stand shows exactly while the window's content does: a window over it covers the weapon too.
void ArsenalWindow::OnVisible() {
  // The stage exists only once Build has run, hence the check.
  if (stage_) stage_->SetVisible(IsVisible());
}

void ArsenalWindow::Redraw() {
  FillTiles();
  FillDetails();
  FillStock();
}

// Tiles are kept and reused between tabs. After a tab of 10 weapons, one of 6 fills the first six
// and hides the other four; new tiles are added only when a tab needs more than there are.
void ArsenalWindow::FillTiles() {
  const auto& items = model_->Tiles();
  while (tiles_.size() < items.size()) {
    auto& tile = grid_->AddChild<ArsenalItemUI>();
    // Subscribed once, when the tile is made. The event carries the id, so a tile refilled with
    // another weapon needs no new handler.
    subscriptions_ += tile.OnWeaponClicked.Subscribe([this](int id) { model_->OnItemClick(id); });
    tiles_.push_back(&tile);
  }
  const ArsenalItemData* selected = model_->Selected();
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const bool used = i < items.size();
    tiles_[i]->SetActive(used);
    if (!used) continue;
    tiles_[i]->Fill(*items[i]);
    // Comparing addresses is enough, as both pointers lead into the model's own list of records.
    tiles_[i]->SetSelected(items[i] == selected);
  }
  // Rounds up to whole rows: 7 weapons in 2 columns make (7 + 1) / 2 = 4 rows, and 4 × (190 + 16)
  // gives a height of 824.
  const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
  list_->Content().rect.sizeDelta.y = static_cast<float>(rows) * (ArsenalItemUI::kSize.y + kTileSpacing);
  for (const TabButton& tab : tabs_) tab.button->color = tab.slot == model_->CurrentTab() ? Look::Palette::Accent : Look::Palette::Button;

  const ArsenalItemData* primary = model_->EquippedIn(GunSlot::Primary);
  const ArsenalItemData* secondary = model_->EquippedIn(GunSlot::Secondary);
  // Either pointer may be null when nothing is equipped in that slot, and Fill then shows an empty
  // tile.
  primaryEquippedWeapon_->Fill(primary);
  secondaryEquippedWeapon_->Fill(secondary);
  primaryEquippedWeapon_->SetSelected(model_->CurrentTab() == GunSlot::Primary);
  secondaryEquippedWeapon_->SetSelected(model_->CurrentTab() == GunSlot::Secondary);
}

void ArsenalWindow::FillDetails() {
  const ArsenalItemData* selected = model_->Selected();
  // With no selection there is nothing to describe, and the panel keeps its former contents.
  if (!selected) return;
  const zn_GunInfo& weapon = *selected->weaponInfo;
  weaponName_->SetText("<b>" + LocalizationController::Get(weapon.Name) + "</b>");
  // LevelIndex counts from 0 and the label from 1, so index 2 reads as level 3. A weapon not yet
  // owned shows level 1, even when it has a record.
  const int level = selected->isHaveItem && selected->inventoryInfo ? selected->inventoryInfo->LevelIndex() + 1 : 1;
  weaponLevel_->SetText(LocalizationController::Get("ui.arsenal.level", level));
  weaponLevel_->style.color = TierColor(selected->Tier());
  // Redraw also runs after purchases and repeated taps, so the model is built again only for a
  // different weapon.
  if (stage_->ShownWeapon() != weapon.id) stage_->ShowWeapon(weapon.id);
  // Runs at every redraw, so a weapon the player has turned goes back to its default pose even
  // when the selection is unchanged.
  if (auto* rotator = stage_->Rotator()) rotator->ResetToDefault();

  const ArsenalWeaponInfo info = ArsenalWeaponInfo::Fill(*selected);
  // Both arrays are walked with one index, so rows_ must not be longer than kWeaponRows.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].caption->SetText(info.rows[i].caption);
    rows_[i].value->SetText(info.rows[i].value);
    rows_[i].bar->fillAmount = info.rows[i].fill;
  }

  const ArsenalButtons& buttons = model_->Buttons();
  equipButton_->SetActive(buttons.equip);
  equipLabel_->SetText(LocalizationController::Get("ui.equip.button"));
  buyOrUpgradeButton_->SetActive(buttons.buyOrUpgrade);
  // The price is added only when the model asks for it; otherwise the label stands alone.
  buyOrUpgradeLabel_->SetText(buttons.priceText ? Engine::Format("{0}  <sprite=0> {1}", buttons.buyOrUpgradeLabel, buttons.softPrice)
                                                : buttons.buyOrUpgradeLabel);
  buyMaxUpgradeButton_->SetActive(buttons.buyMaxUpgrade);
  buyMaxUpgradeLabel_->SetText(
      Engine::Format("{0}  <sprite=0> {1}", LocalizationController::Get("ui.max"), ArsenalModel::GunProductSoftPrice));
  getDetailsButton_->SetActive(buttons.getParts);
  // Without an advert service the button stays, dimmed, and says that there are no adverts.
  const bool advert = ArsenalModel::IsAdvertAvailable();
  getDetailsButton_->interactable = advert;
  // The same setting that GrantPartsForAdvert pays out, so the number promised and the number
  // granted agree.
  getDetailsCount_->SetText(advert ? Engine::Format("+{0}  {1}", zn_GameData::InstanceOrDefaults().WeaponPartsForAdvert,
                                                    LocalizationController::Get("ui.watchad"))
                                   : LocalizationController::Get("ui.noads"));
}

void ArsenalWindow::FillStock() {
  const auto& inventory = Inventory::InventorySystem::Instance();
  const auto countText = [](const char* kind, int count) {
    // A count of zero gives an empty text, so the line goes blank instead of showing 0.
    return count > 0 ? Engine::Format("{0}  <b>{1}</b>", LocalizationController::Get(kind), count) : std::string();
  };
  armorItemsCount_->SetText(countText("Armor", inventory.ArmorItemsCount()));
  mglItemsCount_->SetText(countText("Grenade", inventory.GrenadesCount()));
}

void ArsenalWindow::ShowPassingMessage(const std::string& text) {
  passingMessage_->SetText(text);
  passingMessage_->SetActive(true);
  // Later siblings are drawn over earlier ones, so this lifts the message above the panels.
  passingMessage_->SetAsLastSibling();
  // Unscaled time keeps running when the game's time is slowed or stopped, so the message still
  // ends. UpdatePassingMessage must read the same clock.
  passingMessageUntil_ = Engine::Time::UnscaledTime() + ArsenalModel::PassingMessageSeconds;
}

void ArsenalWindow::UpdatePassingMessage() {
  // The check for an active label comes first, so passingMessageUntil_ matters only after a
  // message has been shown.
  if (passingMessage_->ActiveSelf() && Engine::Time::UnscaledTime() >= passingMessageUntil_) passingMessage_->SetActive(false);
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
