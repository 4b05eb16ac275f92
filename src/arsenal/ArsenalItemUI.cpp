/*
 * Draws the arsenal's weapon tiles and its equipped slots. Each constructor builds the child nodes
 * once, and Fill then updates them, so a widget can be filled repeatedly with different weapons. A
 * tile takes its texts and flags from DescribeTile, while a slot reads the item directly.
 * Selection is set separately from Fill and survives a refill.
 */
#include "arsenal/ArsenalItemUI.h"

#include "arsenal/WidgetParts.h"
#include "arsenal/ArsenalTileView.h"
#include "weaponicon/WeaponIcon.h"

namespace Source::Scripts::UI::Windows::Arsenal {

using namespace Engine::UI;

namespace {

// The ring of the button's own colour around a tile's background; the selection outline takes its
// place, and the equipped bar sits just inside it, so the two never overlap into a sliver.
constexpr float kBorder = 4.0f;

// The tier's colour, darkened to sit behind white text.
glm::vec4 BackgroundOf(const glm::vec4& tier) { return {tier.r * 0.42f, tier.g * 0.42f, tier.b * 0.42f, 1.0f}; }

// `shown` remembers the weapon whose icon the node holds, so refilling with the same weapon skips
// the rebuild. It must change only together with the icon, or a stale picture would stay.
void ShowIcon(Node& icon, int& shown, const zn_GunInfo& weapon) {
  if (shown == weapon.id) return;
  BuildWeaponIcon(icon, WeaponLooks::For(weapon.id, weapon.Type));
  shown = weapon.id;
}

// The ready-to-upgrade mark: a green band with an upward chevron.
Node& AddUpgradeMark(Node& parent, const RectTransform& rect) {
  auto& mark = parent.AddChild<Image>("CanUpgrade", Look::Palette::Positive);
  mark.rect = rect;
  mark.raycastTarget = false;
  // The arrow's text size follows the band's height: the tile's 34 gives 27.2, the slot's 28 gives
  // 22.4.
  Look::AddText(mark, "Arrow", RectTransform::Stretch(), rect.sizeDelta.y * 0.8f, Look::Palette::TextOnAccent, {}, TextAlign::Center)
      .SetText("<b>▲</b>");
  return mark;
}

}  // namespace

ArsenalItemUI::ArsenalItemUI() : Button("Tile", Look::Palette::PanelRaised) {
  rect.sizeDelta = kSize;
  pressedTint = {0.85f, 0.85f, 0.85f, 1.0f};
  background_ = &AddChild<Image>("Background", Look::Palette::PanelRaised);
  background_->rect = RectTransform::Stretch(kBorder, kBorder, kBorder, kBorder);
  background_->raycastTarget = false;
  icon_ = &AddChild<Node>("Icon");
  // Between the price above and the name below, clear of both for every weapon's silhouette.
  icon_->rect = RectTransform::Fixed({0.5f, 1.0f}, {0, -22}, {250, 96}, {0.5f, 1.0f});
  itemName_ = &Look::AddText(*this, "Name", RectTransform::Fixed({0.0f, 0.0f}, {14, 46}, {312, 40}, {0, 0}), 28, Look::Palette::Text, {}, TextAlign::Left);
  priceLabel_ = &Look::AddText(*this, "Price", RectTransform::Fixed({1.0f, 1.0f}, {-12, -8}, {220, 34}, {1, 1}), 26, Look::Palette::Accent, {}, TextAlign::Right);
  progressPart_ = &AddChild<Node>("Progress");
  progressPart_->rect = RectTransform::Fixed({0.0f, 0.0f}, {14, 12}, {312, 30}, {0, 0});
  // The bar stops 110 short of the right edge and the text starts at 210, so in the 312 wide part
  // the bar ends at 202 and a gap of 8 remains.
  progressFill_ = &Look::AddBar(*progressPart_, "Bar", RectTransform::Stretch(0, 4, 110, 4), Look::Palette::Accent);
  progressText_ = &Look::AddText(*progressPart_, "Parts", RectTransform::Stretch(210, 0, 0, 0), 24, Look::Palette::Text, {}, TextAlign::Right);
  canUpgradeBar_ = &AddUpgradeMark(*this, RectTransform::Fixed({0.0f, 1.0f}, {10, -10}, {44, 34}, {0, 1}));
  // The bar runs from x = 4 to x = 12 and is 8 shorter than the tile, which keeps it inside the
  // ring on every side.
  equiped_ = &AddChild<Image>("Equipped", Look::Palette::Accent);
  // Ends where it always has, clear of the name and the progress bar at the tile's left.
  equiped_->rect = {{0, 0}, {0, 1}, {0, 0.5f}, {kBorder, 0}, {12 - kBorder, -2 * kBorder}};
  equiped_->raycastTarget = false;
  selected_ = &Look::AddFrame(*this, "Selected", kBorder, Look::Palette::Text);
  subscriptions += onClick.Subscribe([this] {
    // A tile that was never filled has no data and ignores clicks. The id is read at the click, so
    // a refilled tile reports its current weapon.
    if (data_) OnWeaponClicked.Raise(data_->id());
  });
}

void ArsenalItemUI::Fill(const ArsenalItemData& data) {
  // Only the pointer is kept, so the item must stay alive and in place until the next Fill or the
  // tile's end; a later click reads it.
  data_ = &data;
  SetName("item " + data.weaponInfo->Name);
  const ArsenalTileView view = DescribeTile(data);
  // The tier colour is darkened here and used at full strength for the equipped bar: the rare red
  // of 168/255, about 0.66, becomes about 0.28.
  background_->color = BackgroundOf(view.tierColor);
  equiped_->color = view.tierColor;
  equiped_->SetActive(view.equipped);
  ShowIcon(*icon_, shownIcon_, *data.weaponInfo);
  itemName_->SetText(view.name);
  priceLabel_->SetActive(view.showPriceLabel);
  // The sprite tag puts the price icon in front of the text, inside the same label.
  priceLabel_->SetText(view.showPriceIcon ? "<sprite=0> " + view.priceText : view.priceText);
  progressPart_->SetActive(view.showProgressPart);
  progressText_->SetText(view.progressText);
  progressFill_->fillAmount = view.progressFill;
  canUpgradeBar_->SetActive(view.showUpgradeBar);
}

void ArsenalItemUI::SetSelected(bool selected) { selected_->SetActive(selected); }

// Unlike the tile, a slot does not handle its own click; its owner has to subscribe to onClick.
ArsenalEquippedSlotUI::ArsenalEquippedSlotUI(std::string name) : Button(std::move(name), Look::Palette::PanelRaised) {
  rect.sizeDelta = {220, 120};
  background_ = &AddChild<Image>("Background", Look::Palette::PanelRaised);
  background_->rect = RectTransform::Stretch(kBorder, kBorder, kBorder, kBorder);
  background_->raycastTarget = false;
  icon_ = &AddChild<Node>("Icon");
  icon_->rect = RectTransform::Stretch(16, 12, 16, 12);
  canUpgradeBar_ = &AddUpgradeMark(*this, RectTransform::Fixed({1.0f, 1.0f}, {-8, -8}, {36, 28}, {1, 1}));
  selected_ = &Look::AddFrame(*this, "Selected", kBorder, Look::Palette::Text);
}

// Null means an empty slot: the icon and the mark are hidden and the neutral colour returns. The
// old icon is kept with its id, so putting the same weapon back only shows it again.
void ArsenalEquippedSlotUI::Fill(const ArsenalItemData* data) {
  icon_->SetActive(data != nullptr);
  // A weapon at its last level gets no mark, even if its record still says it can be upgraded.
  canUpgradeBar_->SetActive(data && data->CanUpgrade() && !data->IsAtMax());
  background_->color = data ? BackgroundOf(TierColor(data->Tier())) : Look::Palette::PanelRaised;
  if (data) ShowIcon(*icon_, shownIcon_, *data->weaponInfo);
}

void ArsenalEquippedSlotUI::SetSelected(bool selected) { selected_->SetActive(selected); }

}  // namespace Source::Scripts::UI::Windows::Arsenal
