#pragma once
// The mission window: the mission map (the maps to choose from, the chosen map's picture) and one
// tile per mission of the catalogue on the chosen map, locked, open, or open again in valiant mode
// once completed. The valiant switch swaps between the normal and the valiant start; a tap on an
// open tile starts that mission's battle.
#include <vector>

#include "arsenal/WidgetParts.h"
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "menus/ToggleSlider.h"
#include "platform/core/Event.h"
#include "platform/ui/Controls.h"
#include "progressionwindows/MissionTiles.h"

namespace Source::Scripts::UI::Windows {

// What the mission window is shown with; without it the window opens on the map chosen last.
struct MissionWindowSettings {
  int MapIndex = 0;
};

struct MissionItemColors {
  glm::vec4 Icon;
  glm::vec4 Text;
};

struct MissionItem {
  Engine::UI::Button* _tile = nullptr;
  Engine::UI::Node* _lock = nullptr;
  Look::FittedLabel* _numberLabel = nullptr;
  Look::FittedLabel* _descriptionLabel = nullptr;
  MissionItemState _state = MissionItemState::None;
  int _mapIndex = 0;
  int _missionIndex = 0;
};

class MissionWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "MissionWindow";
  std::string_view Name() const override { return WindowName; }

  // The colours of each state (the look of the tiles).
  static MissionItemColors ColorsOf(MissionItemState state);

  const std::vector<MissionItem>& Items() const { return _items; }
  const std::vector<Engine::UI::Button*>& MapButtons() const { return mapButtons_; }
  ToggleSlider& ValiantModeToggle() const { return *_valiantModeToggle; }
  int MapIndex() const { return _mapIndex; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void SelectMap(int mapIndex);
  void CreateItems();
  void UpdateItems();
  void OnItemClicked(std::size_t index);

  Engine::UI::Image* _missionIcon = nullptr;
  Look::FittedLabel* _mapName = nullptr;
  Engine::UI::Node* _itemsContainer = nullptr;
  ToggleSlider* _valiantModeToggle = nullptr;
  std::vector<MissionItem> _items;
  std::vector<Engine::UI::Button*> mapButtons_;
  std::vector<Look::FittedLabel*> mapNames_;
  std::vector<int> _completedMissions;
  int _mapIndex = 0;
  Engine::SubscriptionBag subscriptions_;
};

}  // namespace Source::Scripts::UI::Windows
