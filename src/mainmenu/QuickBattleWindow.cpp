/*
 * Fills a grid with one button for each pair of mode and map, reading the maps from the game data
 * when the window is built. A click passes the tile's mode and map index to
 * BattleData::StartBattle. The same pairs are kept in a list with their buttons, in the order of
 * creation.
 */
#include "mainmenu/QuickBattleWindow.h"

#include "catalogue/GameData.h"
#include "localization/LocalizationController.h"
#include "match/BattleData.h"
#include "menus/CurrencyPanel.h"
#include "menus/MenuLook.h"
#include "platform/ui/Layout.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;
namespace Palette = Look::Palette;

namespace {

// The order here is the order of the rows, since Build runs through the modes in its outer loop.
// The grid's height allows for two modes.
constexpr GameMode kModes[] = {GameMode::FFA, GameMode::TDM};
// Four tiles a row fit a 4:3 screen (1663 units wide).
constexpr glm::vec2 kTile{360.0f, 300.0f};

std::string_view ModeKey(GameMode mode) { return mode == GameMode::TDM ? "ui.mode.tdm" : "ui.mode.ffa"; }
// Each mode has its colour band, so the two rows read apart at a glance.
glm::vec4 ModeColor(GameMode mode) { return mode == GameMode::TDM ? glm::vec4(0.25f, 0.50f, 0.85f, 1.0f) : Palette::Accent; }

}  // namespace

void QuickBattleWindow::Build(Node& content) {
  auto& close = Look::AddFullScreenFrame(content, "ui.quickbattle");
  close.subscriptions += close.onClick.Subscribe([this] { Hide(); });

  const auto& maps = zn_GameData::InstanceOrDefaults().AllScenes;
  auto& grid = content.AddChild<GridLayout>("Tiles");
  grid.cellSize = kTile;
  grid.spacing = {Look::Spacing::Medium, Look::Spacing::Medium};
  // One column per map puts each mode on its own row. At least one column is kept, so an empty
  // catalogue does not give a negative width.
  grid.columns = static_cast<int>(std::max<std::size_t>(maps.size(), 1));
  // The last column has no gap after it: four maps need 4 * 360 units and three gaps.
  const float width = static_cast<float>(grid.columns) * (kTile.x + Look::Spacing::Medium) - Look::Spacing::Medium;
  grid.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, -40}, {width, 2 * kTile.y + Look::Spacing::Medium});
  for (GameMode mode : kModes) {
    for (std::size_t i = 0; i < maps.size(); ++i) {
      // Cuts the eight characters of "ui.mode." from the key, so a tile's name is the scene name
      // followed by "_ffa" or "_tdm". A new mode's key needs the same prefix.
      auto& tile = grid.AddChild<Button>(maps[i].RealSceneName + "_" + std::string(ModeKey(mode).substr(8)), Palette::PanelRaised);
      auto& band = tile.AddChild<Image>("Band", ModeColor(mode));
      // Leaves a strip 16 units high along the tile's bottom edge.
      band.rect = RectTransform::Stretch(0, 0, 0, kTile.y - 16);
      band.raycastTarget = false;
      Look::AddText(tile, "Map", RectTransform::Stretch(Look::Spacing::Medium, 120, Look::Spacing::Medium, 40),
                    Look::TypeScale::Title, Palette::Text, maps[i].ShowName);
      Look::AddText(tile, "Mode", RectTransform::Stretch(Look::Spacing::Medium, 40, Look::Spacing::Medium, 190),
                    Look::TypeScale::Body, ModeColor(mode), ModeKey(mode));
      // The position in AllScenes is what StartBattle receives, so tiles must be numbered in the
      // catalogue's order.
      const int mapIndex = static_cast<int>(i);
      tile.subscriptions += tile.onClick.Subscribe([mode, mapIndex] { BattleData::StartBattle(mode, mapIndex, -1, false); });
      tiles_.push_back(Tile{mode, mapIndex, &tile});
    }
  }
  // Shifted left by the close button's width and a gap, to stand clear of that button.
  content.AddChild<CurrencyPanel>().rect.anchoredPosition.x -= Look::Sizes::CloseButton.x + Look::Spacing::Medium;
}

}  // namespace Source::Scripts::UI
