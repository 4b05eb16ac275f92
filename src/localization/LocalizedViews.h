#pragma once
// Views that show localized text on UI nodes and follow language changes at once. Each view is an
// invisible child of the node it serves (its "object"): it lives and dies with that node. It starts
// (shows its text and begins listening) on the first layout pass that reaches it, or earlier when
// Start() is called; it stops listening when destroyed.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

namespace Tavrin::Localization::View {

class LocalizedLabel : public Engine::UI::Node {
 public:
  explicit LocalizedLabel(std::string key);

  // Shows the translation of the key and listens to language changes; later calls do nothing.
  void Start();
  bool Started() const { return started_; }
  const std::string& Key() const { return _key; }

  void BeforeLayout() override { Start(); }

 protected:
  // Shows a translation (already looked up for the current language).
  virtual void UpdateText(const std::string& text) = 0;

  std::string _key;

 private:
  void Refresh();

  bool started_ = false;
  Engine::Subscription languageChanged_;
};

// For a label that shows its text as written: tags in a translation are not interpreted.
class LocalizedText : public LocalizedLabel {
 public:
  using LocalizedLabel::LocalizedLabel;
  // Adds the view to `label` and starts it.
  static LocalizedText& Attach(Engine::UI::Label& label, std::string key);

 protected:
  void UpdateText(const std::string& text) override;
};

// For a label that interprets the rich-text tags (<b>, <color>, <sprite>) of its translations.
class LocalizedRichText : public LocalizedLabel {
 public:
  using LocalizedLabel::LocalizedLabel;
  static LocalizedRichText& Attach(Engine::UI::Label& label, std::string key);

 protected:
  void UpdateText(const std::string& text) override;
};

// Option i of the drop-down list shows the translation of key i (options beyond the keys keep
// their text, keys beyond the options are not shown); the caption shows the selected option's.
class LocalizedDropdown : public Engine::UI::Node {
 public:
  explicit LocalizedDropdown(std::vector<std::string> keys);
  static LocalizedDropdown& Attach(Engine::UI::Dropdown& dropdown, std::vector<std::string> keys);

  void Start();
  bool Started() const { return started_; }
  void Refresh();

  void BeforeLayout() override { Start(); }

 private:
  std::vector<std::string> _keys;
  bool started_ = false;
  Engine::Subscription languageChanged_;
};

}  // namespace Tavrin::Localization::View
