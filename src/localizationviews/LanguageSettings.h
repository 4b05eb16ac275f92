#pragma once
// The language buttons of the options window: one button per language of the table, the current
// one selected (not pressable); pressing another switches the whole interface to it at once. The
// selection follows the language however it changes (a button, a restore, the gallery).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Node.h"

namespace UI::Options {

// The selected and unselected looks of a language button.
struct ColorChanger {
  glm::vec4 selectedColor{0.98f, 0.78f, 0.21f, 1.0f};
  glm::vec4 unselectedColor{0.20f, 0.22f, 0.26f, 1.0f};
  glm::vec4 selectedTextColor{0.08f, 0.08f, 0.10f, 1.0f};
  glm::vec4 unselectedTextColor{1.0f, 1.0f, 1.0f, 1.0f};

  void Apply(Engine::UI::Image& background, Engine::UI::Label& text, bool selected) const;
};

class Flag : public Engine::UI::Node {
 public:
  explicit Flag(ColorChanger look = {});

  // Shows `languageName` and takes the selected look exactly when it is the current language.
  void Init(std::string languageName);
  // Not pressable, selected look, and the current language becomes this one.
  void Select();
  // Pressable again, unselected look.
  void Unselect();
  // The look and pressability of `selected`, leaving the current language alone.
  void ShowSelected(bool selected);

  const std::string& LanguageName() const { return _languageName; }
  bool LooksSelected() const { return selected_; }
  Engine::UI::Button& Button() { return *_button; }
  Engine::UI::Label& LanguageText() { return *_languageText; }

  // A new flag with this one's look and size, added to `parent` (the template's copy).
  Flag& CopyInto(Engine::UI::Node& parent) const;

 private:
  void ShowLook(bool selected);

  Engine::UI::Button* _button = nullptr;        // child of this flag
  Engine::UI::Label* _languageText = nullptr;  // child of the button
  std::string _languageName;
  ColorChanger _colorChanger;
  bool selected_ = false;
};

class LanguageSettings : public Engine::UI::Node {
 public:
  LanguageSettings();

  // Builds one button per known language, in table order, from the (hidden) template; the current
  // language's button is selected. A second call replaces the buttons.
  void Init();
  // Unselects every button, then selects `flag`.
  void SelectFlag(Flag& flag);
  // Selects the current language's button and unselects the others.
  void ShowCurrentLanguage();

  Flag& FlagTemplate() { return *_flagTemplate; }
  Engine::UI::GridLayout& Grid() { return *_grid; }
  const std::vector<Flag*>& Flags() const { return _flags; }

 private:
  // Both are children of this node, and the flags children of the grid, so every pointer here
  // lives exactly as long as this node.
  Flag* _flagTemplate = nullptr;
  Engine::UI::GridLayout* _grid = nullptr;
  std::vector<Flag*> _flags;
  Engine::Subscription languageChanged_;
};

}  // namespace UI::Options
