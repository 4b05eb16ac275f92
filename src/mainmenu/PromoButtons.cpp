/*
 * Creates the promotion states on one holder object and a button for each, then copies state into
 * buttons on every Sync. Sync runs once at the end of construction and again before each layout,
 * if there is a presentation. Clicks travel the other way, from button to state. The buttons reach
 * their states through Refs that are checked before use, because the states belong to the holder
 * and not to the buttons.
 */
#include "mainmenu/PromoButtons.h"

#include "menus/WindowManager.h"
#include "platform/presentation/Presentation.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

PromoButtons::PromoButtons(Node& column, glm::vec2 size) {
  Engine::GameObject& holder = Engine::GameObject::Create("PromoButtons");
  holder_ = &holder;
  auto& ourGames = holder.AddComponent<PromoButton>();
  auto& portal = holder.AddComponent<MainPromoButton>();
  auto& news = holder.AddComponent<CrossPromoButton>();
  AddView(views_[0], column, size, "OurGamesButton", "ui.ourgames", Look::Icon::Games, ourGames);
  AddView(views_[1], column, size, "MainPromoButton", "ui.portal", Look::Icon::Portal, portal);
  AddView(views_[2], column, size, "CrossPromoButton", "ui.news", Look::Icon::News, news);
  // The window is opened by name, so this string must stay equal to what OurGamesWindow::Name
  // returns. Without a window manager the callback does nothing.
  OurGamesButtonHelper::InitOurGamesButton(ourGames, [] {
    if (WindowManager* manager = WindowManager::Instance()) manager->ShowWindow("OurGamesPopup");
  });
  portal.Init();
  news.Init();
  // With no current presentation there is no layout event to follow, and the buttons then change
  // only when Sync is called.
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { Sync(); });
  }
  Sync();
}

PromoButtons::~PromoButtons() {
  // Nothing is destroyed when the holder is already gone.
  if (Engine::GameObject* holder = holder_.Get()) Engine::Destroy(*holder);
}

void PromoButtons::AddView(View& view, Node& column, glm::vec2 size, std::string name, std::string_view titleKey,
                           Look::Icon drawnIcon, PromoButton& state) {
  view.state = &state;
  view.drawnIcon = drawnIcon;
  view.button = &column.AddChild<Button>(std::move(name), Look::Palette::Button);
  view.button->rect.sizeDelta = size;
  view.icon = &view.button->AddChild<Image>("Icon");
  // A square 16 units lower than the button. The texts start at size.y plus the small gap, which
  // is 16 units past the icon's right edge.
  view.icon->rect = RectTransform::Fixed({0, 0.5f}, {Look::Spacing::Small, 0}, {size.y - 16, size.y - 16}, {0, 0.5f});
  view.icon->raycastTarget = false;
  const RectTransform text = RectTransform::Stretch(size.y + Look::Spacing::Small, 0, Look::Spacing::Medium, 0);
  view.title = &Look::AddText(*view.button, "Title", text, Look::TypeScale::Button, Look::Palette::Text, titleKey, TextAlign::Left);
  // Shares its rectangle with the title; Sync shows one of the two at a time.
  view.reward = &Look::AddText(*view.button, "Reward", text, Look::TypeScale::Button, Look::Palette::Gold, {}, TextAlign::Left);
  view.alert = &view.button->AddChild<Image>("Alert", Look::Palette::Negative);
  view.alert->sprite = DefaultSprites::Circle();
  view.alert->rect = RectTransform::Fixed({1, 1}, {-8, -8}, {30, 30}, {1, 1});
  view.alert->raycastTarget = false;
  // The handler holds a Ref rather than the state's address, so a click after the state has gone
  // is ignored.
  const Engine::Ref<PromoButton> target = view.state;
  view.button->subscriptions += view.button->onClick.Subscribe([target] {
    if (PromoButton* button = target.Get()) button->Click();
  });
}

void PromoButtons::Sync() {
  for (View& view : views_) {
    const PromoButton* state = view.state.Get();
    // A missing state hides the button just as an invisible one does, and its picture is then not
    // converted.
    view.button->SetActive(state && state->visible);
    if (!state || !state->visible) continue;
    // Until a picture has been downloaded (and offline, never) the button shows its own drawn mark,
    // so its text never sits beside an empty space.
    const Sprite& picture = view.picture.From(state->icon);
    view.icon->sprite = picture.Valid() ? picture : Look::IconSprite(view.drawnIcon);
    view.alert->SetActive(state->alertActive);
    view.reward->SetActive(state->rewardLabelActive);
    view.reward->SetText(state->rewardLabel);
    view.title->SetActive(!state->rewardLabelActive);
  }
}

}  // namespace Source::Scripts::UI
