/*
 * Shows the selected option in a caption and, while open, a list of option buttons. The list is
 * built anew at each opening, under a full-screen blocker added to the canvas rather than to the
 * dropdown, and blocker_ doubles as the open flag. Because that tree can outlive the dropdown, its
 * button callbacks reach back through a weak token instead of a plain pointer.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace Engine::UI {

// self_ is the only lasting strong owner of the token, so weak copies held by the list's buttons
// expire when the dropdown is destroyed.
Dropdown::Dropdown(std::string name) : Image(std::move(name), glm::vec4(0.9f, 0.9f, 0.9f, 1.0f)), self_(std::make_shared<Dropdown*>(this)) {
  rect.sizeDelta = {400.0f, 64.0f};
  caption_ = &AddChild<Label>("Label");
  caption_->rect = RectTransform::Stretch(16, 4, 16, 4);
  caption_->style.color = {0.1f, 0.1f, 0.1f, 1.0f};
  caption_->style.verticalAlign = VerticalAlign::Middle;
  caption_->style.wrap = false;
}

// With no options the index is 0, which names no entry; code that indexes options_ has to test for
// empty first.
int Dropdown::Clamp(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Refresh() { caption_->SetText(options_.empty() ? std::string_view() : std::string_view(options_[value_])); }

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  Refresh();
  // The open buttons were made from the old options, so the list is closed and rebuilt. If the new
  // options are empty, Show returns early and the list stays closed.
  if (IsExpanded()) {
    Hide();
    Show();
  }
}

void Dropdown::SetValue(int index) {
  const int v = Clamp(index);
  if (v == value_) return;
  value_ = v;
  Refresh();
  onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  Refresh();
}

bool Dropdown::IsExpanded() const { return blocker_ != nullptr; }

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  Canvas* canvas = RootCanvas();
  if (!canvas || IsExpanded() || options_.empty()) return;
  // A full-screen transparent button under the list: a click beside the list closes it.
  auto& blocker = canvas->AddChild<Button>("Dropdown List Blocker", glm::vec4(0.0f));
  blocker.rect = RectTransform::Stretch();
  std::weak_ptr<Dropdown*> token = self_;
  blocker.subscriptions += blocker.onClick.Subscribe([token, node = &blocker] {
    if (auto self = token.lock()) (*self)->Hide();
    else node->Destroy();  // the dropdown is gone: the list only has to go away
  });
  blocker_ = &blocker;
  auto& list = blocker.AddChild<VerticalLayout>("Dropdown List");
  // Read once at opening: the list hangs from the dropdown's lower-left corner at its width, with
  // a height of zero that fitContent then takes over.
  const Rect own = WorldRect();
  list.rect = RectTransform::Fixed({0.0f, 0.0f}, own.min, {own.Width(), 0.0f}, {0.0f, 1.0f});
  list.fitContent = true;
  list.stretchCross = true;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    auto& item = list.AddChild<Button>("Item " + std::to_string(i), i == value_ ? glm::vec4(0.25f, 0.45f, 0.8f, 1.0f) : listColor);
    item.rect.sizeDelta = {own.Width(), itemHeight};
    auto& text = item.AddChild<Label>("Label", options_[static_cast<std::size_t>(i)]);
    text.rect = RectTransform::Stretch(16, 4, 16, 4);
    text.style = caption_->style;
    text.style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    item.subscriptions += item.onClick.Subscribe([token, i] {
      if (auto self = token.lock()) {
        Dropdown* d = *self;
        // Closing first means listeners of onValueChanged find the list already shut, and a
        // SetOptions call from one of them does not reopen it.
        d->Hide();
        d->SetValue(i);
      }
    });
  }
}

void Dropdown::Hide() {
  if (!blocker_) return;
  Node* blocker = blocker_;
  // Cleared before Destroy, so the dropdown already counts as closed and a repeated Hide does
  // nothing. The list is the blocker's child and goes with it.
  blocker_ = nullptr;
  blocker->Destroy();
}

Button* Dropdown::OptionButton(int index) {
  if (!blocker_) return nullptr;
  // Finds the button by the name Show gave it, so the two "Item " strings must stay the same.
  return blocker_->FindAs<Button>("Item " + std::to_string(index));
}

}  // namespace Engine::UI
