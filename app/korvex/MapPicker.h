#pragma once
// Until the menus exist, the menu scene offers the four maps to walk through and a way out. Shown
// exactly while the menu scene is active.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

class MapPicker {
 public:
  explicit MapPicker(Engine::UI::Canvas& canvas);
  ~MapPicker();
  MapPicker(const MapPicker&) = delete;
  MapPicker& operator=(const MapPicker&) = delete;

  // Shows or hides the panel by the active scene, and refreshes the map names (language changes).
  void Sync();

 private:
  void RefreshNames();

  Engine::UI::Node* root_ = nullptr;
  std::vector<Engine::UI::Label*> mapLabels_;
  std::vector<Engine::Subscription> clicks_;
  Engine::Subscription languageChanged_;
};
