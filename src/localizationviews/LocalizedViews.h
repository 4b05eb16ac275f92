#pragma once
// Views that show localized text on UI nodes and follow language changes at once. Each view is an
// invisible child of the node it serves (its "object"): it lives and dies with that node. It starts
// (shows its text and begins listening) on the first layout pass that reaches it, or earlier when
// Start() is called; it stops listening when destroyed.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

namespace Tavrin::Localization::View {

// What every view shares: start once, refresh on every language change.
class LanguageFollower : public Engine::UI::Node {
 public:
  using Node::Node;

  // Shows the current translations and listens to language changes; later calls do nothing.
  void Start();
  bool Started() const { return started_; }
  // Shows the translations for the current language again.
  virtual void Refresh() = 0;

  void BeforeLayout() override { Start(); }

 private:
  bool started_ = false;
  Engine::Subscription languageChanged_;
};

// Adds a view to the node it serves and starts it: AttachView<LocalizedText>(label, "ui.play").
template <class View, class Served, class... Args>
View& AttachView(Served& node, Args&&... args) {
  View& view = node.template AddChild<View>(std::forward<Args>(args)...);
  view.Start();
  return view;
}

class LocalizedLabel : public LanguageFollower {
 public:
  explicit LocalizedLabel(std::string key);
  const std::string& Key() const { return _key; }
  void Refresh() override;

 protected:
  // Shows a translation (already looked up for the current language).
  virtual void UpdateText(const std::string& text) = 0;
  // Sets the served label's text, with its rich-text tags interpreted or shown as written.
  void ShowOnLabel(const std::string& text, bool richText);

  std::string _key;
};

// For a label that shows its text as written: tags in a translation are not interpreted.
class LocalizedText : public LocalizedLabel {
 public:
  using LocalizedLabel::LocalizedLabel;

 protected:
  void UpdateText(const std::string& text) override { ShowOnLabel(text, false); }
};

// For a label that interprets the rich-text tags (<b>, <color>, <sprite>) of its translations.
class LocalizedRichText : public LocalizedLabel {
 public:
  using LocalizedLabel::LocalizedLabel;

 protected:
  void UpdateText(const std::string& text) override { ShowOnLabel(text, true); }
};

// Option i of the drop-down list shows the translation of key i (options beyond the keys keep
// their text, keys beyond the options are not shown); the caption shows the selected option's.
class LocalizedDropdown : public LanguageFollower {
 public:
  explicit LocalizedDropdown(std::vector<std::string> keys);
  void Refresh() override;

 private:
  std::vector<std::string> _keys;
};

}  // namespace Tavrin::Localization::View
