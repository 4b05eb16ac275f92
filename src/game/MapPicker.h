#pragma once
// Until the menus exist, the menu scene offers the four maps to walk through and a way out. Shown
// exactly while the menu scene is active.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Node.h"
#include "platform/ui/Label.h"

namespace Korvex {

class MapPicker {
 public:
  // Builds the panel under `parent` (a canvas or one of its layers, which must outlive this object).
  explicit MapPicker(Engine::UI::Node& parent);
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

}  // namespace Korvex
