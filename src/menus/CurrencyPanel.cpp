/*
 * Builds the coin panel and keeps its number current: the constructor subscribes to the currency's
 * update event, and both the constructor and the event handler call Show, which reads the balance
 * afresh.
 */
#include "menus/CurrencyPanel.h"

#include "inventory/Currency.h"
#include "menus/MenuIcons.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

CurrencyPanel::CurrencyPanel() : Image("CurrencyPanel", Look::Palette::PanelRaised) {
  rect = RectTransform::Fixed({1, 1}, {-Look::Spacing::Edge, -Look::Spacing::Edge}, {360, 96}, {1, 1});
  auto& coin = AddChild<Image>("Coin");
  coin.sprite = Look::IconSprite(Look::Icon::Coins);
  coin.rect = RectTransform::Fixed({0, 0.5f}, {Look::Spacing::Medium, 0}, {72, 72}, {0, 0.5f});
  _currencyCount = &Look::AddText(*this, "Count", RectTransform::Stretch(110, 0, Look::Spacing::Medium, 0),
                                  Look::TypeScale::Title, Look::Palette::Gold, {}, TextAlign::Right);
  // The int that comes with the event is ignored, since Show asks for the balance itself.
  currencyUpdated_ = Inventory::Currency::Updated().Subscribe([this](int) { Show(); });
  Show();
}

void CurrencyPanel::Show() { _currencyCount->SetText(std::to_string(Inventory::Currency::Balance())); }

}  // namespace Source::Scripts::UI
