/*
 * Builds a grid of language buttons and keeps their look in step with the current language.
 * LanguageSettings copies a hidden template flag for each known language and connects its press to
 * SelectFlag. A press sets the language, whose Changed event leads to ShowCurrentLanguage, the
 * same path that a change made elsewhere takes. Init must run after construction, since the
 * constructor makes just the grid and the template.
 */
#include "localizationviews/LanguageSettings.h"

#include "localization/LocalizationController.h"

namespace UI::Options {

using Tavrin::Localization::LocalizationController;

void ColorChanger::Apply(Engine::UI::Image& background, Engine::UI::Label& text, bool selected) const {
  background.color = selected ? selectedColor : unselectedColor;
  text.style.color = selected ? selectedTextColor : unselectedTextColor;
}

Flag::Flag(ColorChanger look) : Node("Flag"), _colorChanger(look) {
  rect.sizeDelta = {280.0f, 96.0f};
  _button = &AddChild<Engine::UI::Button>("Button");
  _button->rect = Engine::UI::RectTransform::Stretch();
  // The selected language's button is not pressable, yet shows its selected look in full colour
  // rather than dimmed as an unavailable control.
  _button->disabledTint = glm::vec4(1.0f);
  _languageText = &_button->AddChild<Engine::UI::Label>("LanguageText");
  _languageText->rect = Engine::UI::RectTransform::Stretch(12.0f, 8.0f, 12.0f, 8.0f);
  _languageText->style.align = Engine::UI::TextAlign::Center;
  _languageText->style.verticalAlign = Engine::UI::VerticalAlign::Middle;
  _languageText->style.wrap = false;
  _languageText->style.richText = false;
  // Comes last because the look is applied to the button and the text created above.
  ShowLook(false);
}

void Flag::Init(std::string languageName) {
  _languageName = std::move(languageName);
  _languageText->SetText(_languageName);
  // Sets the look alone. Whether the button can be pressed is settled by ShowSelected, which
  // LanguageSettings::Init reaches through ShowCurrentLanguage once all flags exist.
  ShowLook(_languageName == LocalizationController::Language().Value());
}

void Flag::Select() {
  ShowSelected(true);
  LocalizationController::Language().SetValue(_languageName);
}

void Flag::Unselect() { ShowSelected(false); }

void Flag::ShowSelected(bool selected) {
  _button->interactable = !selected;
  ShowLook(selected);
}

void Flag::ShowLook(bool selected) {
  selected_ = selected;
  _colorChanger.Apply(*_button, *_languageText, selected);
}

Flag& Flag::CopyInto(Engine::UI::Node& parent) const {
  Flag& copy = parent.AddChild<Flag>(_colorChanger);
  copy.rect = rect;
  copy._languageText->style = _languageText->style;
  // The copied style brings the template's text colour with it, so the unselected look is applied
  // afterwards. The language name is not copied; the caller gives it with Init.
  copy.ShowLook(false);
  return copy;
}

LanguageSettings::LanguageSettings() : Node("LanguageSettings") {
  rect = Engine::UI::RectTransform::Stretch();
  _grid = &AddChild<Engine::UI::GridLayout>("Grid");
  _grid->rect = Engine::UI::RectTransform::Stretch();
  _grid->cellSize = {280.0f, 96.0f};
  _grid->spacing = {16.0f, 16.0f};
  _flagTemplate = &AddChild<Flag>();
}

void LanguageSettings::Init() {
  // The grid owns the flags and this list holds plain pointers, so the nodes are destroyed while
  // the list still names them, and the list is emptied right after.
  for (Flag* old : _flags) old->Destroy();
  _flags.clear();
  _flagTemplate->SetActive(false);
  for (const std::string& name : LocalizationController::KnownLanguages()) {
    Flag& flag = _flagTemplate->CopyInto(*_grid);
    flag.SetActive(true);
    flag.Init(name);
    // The handler refers to the flag itself; keeping its subscription in the flag's own button
    // ties the handler's life to that flag.
    flag.Button().subscriptions += flag.Button().onClick.Subscribe([this, &flag] { SelectFlag(flag); });
    _flags.push_back(&flag);
  }
  languageChanged_ = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { ShowCurrentLanguage(); });
  ShowCurrentLanguage();
}

void LanguageSettings::SelectFlag(Flag& flag) {
  // No record is kept of which flag was selected, so all are reset before the new one is chosen.
  for (Flag* each : _flags) each->Unselect();
  flag.Select();
}

void LanguageSettings::ShowCurrentLanguage() {
  const std::string& current = LocalizationController::Language().Value();
  // If the current language has no flag, none is selected and every button can be pressed.
  for (Flag* flag : _flags) flag->ShowSelected(flag->LanguageName() == current);
}

}  // namespace UI::Options
