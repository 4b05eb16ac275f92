/*
 * Keeps the text of labels and drop-down lists in the current language. A view is attached as a
 * child of the control it serves; Start fills that control once and then subscribes to the
 * language's Changed event, after which each change runs Refresh. Refresh looks the keys up again
 * and writes the results into the parent. The label base class does the lookup, and its subclasses
 * decide how the text is shown.
 */
#include "localization/LocalizedViews.h"

#include "localization/LocalizationController.h"

namespace Tavrin::Localization::View {
namespace {

// The node a view serves is its parent; a view placed elsewhere serves nothing.
template <class T>
T* Served(const Engine::UI::Node& view) {
  // The cast gives null both for a view without a parent and for a parent of another type, so
  // callers need a single test.
  return dynamic_cast<T*>(view.Parent());
}

}  // namespace

LocalizedLabel::LocalizedLabel(std::string key) : Node("LocalizedLabel"), _key(std::move(key)) {}

void LocalizedLabel::Start() {
  // BeforeLayout calls Start on each layout pass; without this flag every pass would look the text
  // up and subscribe again.
  if (started_) return;
  started_ = true;
  // Refresh ends in the pure virtual UpdateText, so this work cannot move into the constructor,
  // where the subclass does not exist yet.
  Refresh();
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
}

void LocalizedLabel::Refresh() { UpdateText(LocalizationController::Get(_key)); }

LocalizedText& LocalizedText::Attach(Engine::UI::Label& label, std::string key) {
  auto& view = label.AddChild<LocalizedText>(std::move(key));
  // Started here rather than on the first layout pass, so the label has its translation when
  // Attach returns.
  view.Start();
  return view;
}

void LocalizedText::UpdateText(const std::string& text) {
  if (auto* label = Served<Engine::UI::Label>(*this)) {
    label->style.richText = false;
    label->SetText(text);
  }
}

LocalizedRichText& LocalizedRichText::Attach(Engine::UI::Label& label, std::string key) {
  auto& view = label.AddChild<LocalizedRichText>(std::move(key));
  view.Start();
  return view;
}

void LocalizedRichText::UpdateText(const std::string& text) {
  if (auto* label = Served<Engine::UI::Label>(*this)) {
    label->style.richText = true;
    label->SetText(text);
  }
}

LocalizedDropdown::LocalizedDropdown(std::vector<std::string> keys)
    : Node("LocalizedDropdown"), _keys(std::move(keys)) {}

LocalizedDropdown& LocalizedDropdown::Attach(Engine::UI::Dropdown& dropdown, std::vector<std::string> keys) {
  auto& view = dropdown.AddChild<LocalizedDropdown>(std::move(keys));
  view.Start();
  return view;
}

void LocalizedDropdown::Start() {
  if (started_) return;
  started_ = true;
  Refresh();
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
}

void LocalizedDropdown::Refresh() {
  auto* dropdown = Served<Engine::UI::Dropdown>(*this);
  if (dropdown == nullptr) return;
  // Begins with the present options, so that with two keys and three options the third entry keeps
  // its text.
  std::vector<std::string> options = dropdown->Options();
  for (std::size_t i = 0; i < _keys.size() && i < options.size(); ++i) {
    options[i] = LocalizationController::Get(_keys[i]);
  }
  // Read before the options are replaced, so the caption follows the selection as it stood,
  // whatever SetOptions does to it.
  const int selected = dropdown->Value();
  dropdown->SetOptions(std::move(options));
  // A negative index, or one past the keys, has no translation to show, so the caption is left
  // alone.
  if (selected >= 0 && static_cast<std::size_t>(selected) < _keys.size()) {
    dropdown->Caption().SetText(LocalizationController::Get(_keys[static_cast<std::size_t>(selected)]));
  }
}

}  // namespace Tavrin::Localization::View
