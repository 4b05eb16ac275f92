/*
 * Shows the news item and the list of other games, each window drawing from a state component that
 * Build creates on its own scene object. OnShow first lets the state prepare itself and then
 * copies the result into the controls, so the order of those two steps matters. The news window
 * rewrites its controls at each showing, while the games window keeps its tiles and adds the ones
 * still lacking. Both check the state's Ref before use and do nothing in OnShow when it is gone.
 */
#include "mainmenu/PromoWindows.h"

#include "menus/WindowShowSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollView.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
namespace Palette = Look::Palette;
namespace Spacing = Look::Spacing;

namespace {

// The window's state lives on an object of the menu scene, which goes with the scene.
template <class T>
T& StateObject(const char* name) {
  return Engine::GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void NewsWindowView::Build(Node& content) {
  state_ = &StateObject<NewsWindow>("NewsWindowState");
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1400, 900}));
  Look::AddTitle(panel, "ui.news");
  auto& close = Look::AddCloseButton(panel);
  close.subscriptions += close.onClick.Subscribe([this] { Hide(); });
  picture_ = &panel.AddChild<Image>("Picture");
  picture_->rect = RectTransform::Fixed({0.5f, 1}, {0, -140}, {1000, 420}, {0.5f, 1});
  // Fits between picture and button. The picture ends 140 + 420 = 560 units below the panel's top
  // and the text starts at 580; the button reaches up to 162 and the text ends at 190.
  text_ = &Look::AddText(panel, "Text", RectTransform::Stretch(Spacing::Large, 190, Spacing::Large, 580), Look::TypeScale::Body,
                         Palette::Text);
  text_->style.wrap = true;
  rewardContainer_ = &panel.AddChild<Node>("Reward");
  rewardContainer_->rect = RectTransform::Fixed({0.5f, 0}, {-280, 60}, {380, 100}, {0.5f, 0});
  rewardText_ = &Look::AddText(*rewardContainer_, "Text", RectTransform::Stretch(), Look::TypeScale::Title, Palette::Gold);
  // Placed centred here, spanning -280 to 280, which would overlap the reward at -470 to -90.
  // OnShow moves it right by 220 when a reward shows, to -60 to 500, leaving a gap of 30.
  button_ = &Look::AddButton(panel, "LinkButton", RectTransform::Fixed({0.5f, 0}, {0, 50}, {560, 112}, {0.5f, 0}),
                             Look::ButtonKind::Primary);
  shortCaption_ = &Look::ButtonLabel(*button_);
  // A second caption on the same button, beside the button's own label; the state's two flags
  // decide which of them is shown.
  fullCaption_ = &Look::AddText(*button_, "FullCaption", RectTransform::Stretch(Spacing::Small, 0, Spacing::Small, 0),
                                Look::TypeScale::Button, Palette::TextOnAccent);
  button_->subscriptions += button_->onClick.Subscribe([this] {
    // The state acts before the window hides. If the state is gone, the click still closes the
    // window.
    if (NewsWindow* state = state_.Get()) state->OnButton();
    Hide();
  });
}

void NewsWindowView::OnShow(const std::any& windowData) {
  NewsWindow* state = state_.Get();
  if (!state) return;
  // Null when the window was shown without data of this type; the state then gets default
  // settings.
  const auto* given = WindowDataAs<NewsWindowSettings>(windowData);
  state->OnShow(given ? *given : NewsWindow::Settings());
  text_->SetText(state->contentText);
  picture_->SetActive(state->pictureActive);
  // The sprite points into an image owned by pictureSprite_, so the converter has to be a member
  // that outlives this call.
  picture_->sprite = pictureSprite_.From(state->picture);
  rewardContainer_->SetActive(state->rewardContainerActive);
  rewardText_->SetText(state->rewardText);
  shortCaption_->SetActive(state->shortCaptionActive);
  shortCaption_->SetText(state->shortCaption);
  fullCaption_->SetActive(state->fullCaptionActive);
  fullCaption_->SetText(state->fullCaption);
  // With a reward shown beside it the button moves right; alone it is centred.
  button_->rect.anchoredPosition.x = state->rewardContainerActive ? 220.0f : 0.0f;
}

void OurGamesWindow::Build(Node& content) {
  state_ = &StateObject<OurGamesPopup>("OurGamesState");
  Look::AddShade(content);
  auto& panel = Look::AddPanel(content, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1500, 900}));
  Look::AddTitle(panel, "ui.ourgames");
  auto& close = Look::AddCloseButton(panel);
  close.subscriptions += close.onClick.Subscribe([this] { Hide(); });
  auto& scroll = panel.AddChild<ScrollView>("Games");
  scroll.rect = RectTransform::Stretch(Spacing::Large, Spacing::Large, Spacing::Large, 150);
  scroll.clipChildren = true;
  grid_ = &scroll.Content().AddChild<GridLayout>("Grid");
  grid_->rect = RectTransform::Stretch();
  grid_->cellSize = {680, 200};
  grid_->spacing = {Spacing::Medium, Spacing::Medium};
  grid_->fitContent = true;
}

void OurGamesWindow::OnShow(const std::any&) {
  OurGamesPopup* state = state_.Get();
  if (!state) return;
  // Goes first, so the loop sees the grid as the state has just left it. With two tiles present
  // and a grid of four, the loop starts at index 3 and adds only that game.
  state->OnShow();
  // The state's first element is the template; each game is added once however often it opens.
  for (std::size_t i = tiles_.size() + 1; i < state->grid.size(); ++i) AddTile(state->grid[i]);
}

void OurGamesWindow::AddTile(const OurGamesUIElement& game) {
  auto& tile = grid_->AddChild<Button>("Game", Palette::PanelRaised);
  auto& icon = tile.AddChild<Image>("Icon");
  icon.rect = RectTransform::Fixed({0, 0.5f}, {Spacing::Medium, 0}, {160, 160}, {0, 0.5f});
  icon.raycastTarget = false;
  // Each tile has its own converter, kept in icons_, because the sprite shown in the tile points
  // to the image the converter owns.
  icons_.push_back(std::make_unique<PictureSprite>());
  icon.sprite = icons_.back()->From(game.icon);
  // Without a valid picture the icon is hidden, but the texts keep their left inset of 210.
  icon.SetActive(icon.sprite.Valid());
  Look::AddText(tile, "Name", RectTransform::Stretch(210, 110, Spacing::Medium, Spacing::Small), Look::TypeScale::Button,
                Palette::Text, {}, TextAlign::Left)
      .SetText(game.name);
  // In a tile 200 units high the description reaches up to 105 and the name starts at 110, so the
  // two do not overlap.
  auto& description = Look::AddText(tile, "Description", RectTransform::Stretch(210, Spacing::Small, Spacing::Medium, 95),
                                    Look::TypeScale::Caption, Palette::TextDim, {}, TextAlign::Left);
  description.style.wrap = true;
  description.SetText(game.description);
  // Skips the template at index 0: the first tile gets index 1. The tile must therefore be added
  // to tiles_ only after this line, or its click would reach the next game.
  const std::size_t index = tiles_.size() + 1;
  const Engine::Ref<OurGamesPopup> state = state_;
  // Looks the game up again at the click, so a state that has gone or a grid that has become
  // shorter makes the click do nothing.
  tile.subscriptions += tile.onClick.Subscribe([state, index] {
    if (OurGamesPopup* popup = state.Get(); popup && index < popup->grid.size()) popup->grid[index].Click();
  });
  tiles_.push_back(&tile);
}

}  // namespace Source::Scripts::UI
