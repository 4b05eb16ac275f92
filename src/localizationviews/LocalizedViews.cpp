/*
 * Fills labels and drop-down lists with translations and renews them when the language changes.
 * The shared base handles starting and listening, and calls the Refresh that each kind of view
 * supplies. Refresh looks up the view's keys and writes to the parent node, doing nothing visible
 * if the parent is of the wrong type.
 */
#include "localizationviews/LocalizedViews.h"

#include "localization/LocalizationController.h"

namespace Tavrin::Localization::View {

void LanguageFollower::Start() {
  // Layout calls Start repeatedly through BeforeLayout; the flag keeps it to one subscription.
  if (started_) return;
  started_ = true;
  Refresh();
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Refresh(); });
}

LocalizedLabel::LocalizedLabel(std::string key) : LanguageFollower("LocalizedLabel"), _key(std::move(key)) {}

void LocalizedLabel::Refresh() { UpdateText(LocalizationController::Get(_key)); }

void LocalizedLabel::ShowOnLabel(const std::string& text, bool richText) {
  // The served label is the parent; a view placed anywhere else serves nothing.
  if (auto* label = dynamic_cast<Engine::UI::Label*>(Parent())) {
    // Set on each refresh, so the view's own choice about tags replaces whatever the label's style
    // held.
    label->style.richText = richText;
    label->SetText(text);
  }
}

LocalizedDropdown::LocalizedDropdown(std::vector<std::string> keys)
    : LanguageFollower("LocalizedDropdown"), _keys(std::move(keys)) {}

void LocalizedDropdown::Refresh() {
  auto* dropdown = dynamic_cast<Engine::UI::Dropdown*>(Parent());
  if (dropdown == nullptr) return;
  std::vector<std::string> options = dropdown->Options();
  for (std::size_t i = 0; i < _keys.size() && i < options.size(); ++i) {
    options[i] = LocalizationController::Get(_keys[i]);
  }
  // Taken before SetOptions, so the caption below matches the selection from before the
  // replacement.
  const int selected = dropdown->Value();
  dropdown->SetOptions(std::move(options));
  if (selected >= 0 && static_cast<std::size_t>(selected) < _keys.size()) {
    dropdown->Caption().SetText(LocalizationController::Get(_keys[static_cast<std::size_t>(selected)]));
  }
}

}  // namespace Tavrin::Localization::View
