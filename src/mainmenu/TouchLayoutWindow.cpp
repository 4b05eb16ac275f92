#include "mainmenu/TouchLayoutWindow.h"

#include "menus/MenuLook.h"
#include "platform/core/GameObject.h"
#include "touch/zn_TouchHelper.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

void TouchLayoutWindow::Build(Node& content) {
  // No backdrop: the controls below on the HUD layer are what the player moves. The bar keeps to
  // the top left, clear of the weapon arrows at the top right and of the controls' first places;
  // the HUD keeps its places in every language, so the bar does too.
  content.readingOrder = ReadingOrder::LeftToRight;
  auto& bar = Look::AddPanel(content, "Bar",
                             RectTransform::Fixed({0, 1}, {Look::Spacing::Edge, -Look::Spacing::Edge}, {1000, 140}, {0, 1}));
  done_ = &Look::AddButton(bar, "DoneButton", RectTransform::Fixed({1, 0.5f}, {-Look::Spacing::Medium, 0}, Look::Sizes::WideButton, {1, 0.5f}),
                           Look::ButtonKind::Primary, "ui.options.controls.done");
  auto& reset = Look::AddButton(bar, "ResetButton", RectTransform::Fixed({0, 0.5f}, {Look::Spacing::Medium, 0}, Look::Sizes::WideButton, {0, 0.5f}),
                                Look::ButtonKind::Normal, "ui.reset");
  done_->subscriptions += done_->onClick.Subscribe([this] { Hide(); });
  reset.subscriptions += reset.onClick.Subscribe([this] {
    if (zn_TouchHelper* preview = preview_.Get()) preview->ResetLayout();
  });
}

void TouchLayoutWindow::OnShow(const std::any&) {
  Engine::GameObject& object = Engine::GameObject::Create("TouchLayoutPreview");
  zn_TouchHelper& preview = object.AddComponent<zn_TouchHelper>();
  preview.SetLayoutMode(true);
  preview_ = &preview;
}

void TouchLayoutWindow::OnHide() {
  zn_TouchHelper* preview = preview_.Get();
  if (!preview) return;
  preview->SetLayoutMode(false);  // saves the layout
  Engine::Destroy(preview->gameObject());
  preview_ = nullptr;
}

}  // namespace Source::Scripts::UI
