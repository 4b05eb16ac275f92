#pragma once
// The save notice on screen: a dimmed layer over everything with the localized text of the pending
// storage notice and a button that dismisses it. It shows while a notice is pending, whichever
// scene is up, so the player meets it on the start screen and, if the start was too quick to read
// it, still on the menu that follows.
#include "persistence/StorageNotice.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

namespace Source::Scripts::Startup {

class StorageNoticePanel {
 public:
  // Builds the panel under `parent` (a canvas layer that must outlive this object).
  explicit StorageNoticePanel(Engine::UI::Node& parent);
  ~StorageNoticePanel();
  StorageNoticePanel(const StorageNoticePanel&) = delete;
  StorageNoticePanel& operator=(const StorageNoticePanel&) = delete;

  Engine::UI::Node& Root() { return *root_; }
  Engine::UI::Label& Message() { return *message_; }
  Engine::UI::Button& CloseButton() { return *close_; }

 private:
  void Show(DataStorage::StorageNoticeKind kind);

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Label* message_ = nullptr;
  Engine::UI::Node* messageText_ = nullptr;  // the localized view of the shown notice
  Engine::UI::Button* close_ = nullptr;
  Engine::Subscription changed_;
};

}  // namespace Source::Scripts::Startup
