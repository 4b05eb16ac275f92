#pragma once
// The quick battle: one tile per map and mode (free-for-all and team fight on every map of the
// catalogue); a tile starts a battle of its mode on its map, with no mission.
#include <vector>

#include "catalogue/GameMode.h"
#include "menus/MenuLook.h"
#include "menus/BaseWindow.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class QuickBattleWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "QuickBattleWindow";
  std::string_view Name() const override { return WindowName; }

  struct Tile {
    GameMode mode = GameMode::FFA;
    int mapIndex = 0;
    Engine::UI::Button* button = nullptr;
  };
  const std::vector<Tile>& Tiles() const { return tiles_; }

 protected:
  void Build(Engine::UI::Node& content) override;

 private:
  std::vector<Tile> tiles_;
};

}  // namespace Source::Scripts::UI
