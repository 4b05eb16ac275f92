// The shipped colours must tell one story: the player's team wears the colour its allies' bars,
// arrows and minimap icons use, and the other team wears the enemies' colour. A body in one
// team's colour under a marker in the other's leaves the player guessing whom to shoot.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "battleviews/MarkerLook.h"
#include "botbody/BotTemplate.h"
#include "catalogue/GameData.h"

namespace Source::Scripts::UI {
namespace {

nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

float Distance(const Engine::Vector4& a, const Engine::Vector4& b) {
  return glm::length(Engine::Vector3(a) - Engine::Vector3(b));
}

TEST(TeamColoursTest, EachTeamWearsTheColourOfTheMarkersThePlayerSeesOverIt) {
  zn_GameData game;
  MarkerLook look;
  BotTemplate bots;
  std::string error;
  ASSERT_TRUE(zn_GameData::FromJson(ShippedJson("GameData"), game, error)) << error;
  ASSERT_TRUE(MarkerLook::FromJson(ShippedJson(MarkerLook::AssetName), look, error)) << error;
  ASSERT_TRUE(BotTemplate::FromJson(ShippedJson(std::string(BotTemplate::AssetName)), bots, error)) << error;

  // The player fights in team 1, so team 1 is always the allies' side. The team colour dresses
  // the player's own body and tints the kill feed; the bots' palettes dress the bots.
  const struct {
    const char* what;
    Engine::Vector4 allies, enemies;
  } wearers[] = {
      {"team colours", game.Team1Color, game.Team2Color},
      {"bot uniforms", bots.Palette(BotSide::TeamOne).uniform, bots.Palette(BotSide::TeamTwo).uniform},
  };
  for (const auto& w : wearers) {
    SCOPED_TRACE(w.what);
    EXPECT_LT(Distance(w.allies, look.allyBarColor), Distance(w.allies, look.enemyBarColor));
    EXPECT_LT(Distance(w.enemies, look.enemyBarColor), Distance(w.enemies, look.allyBarColor));
    EXPECT_LT(Distance(w.enemies, look.miniMapEnemyColor), Distance(w.allies, look.miniMapEnemyColor));
  }
}

}  // namespace
}  // namespace Source::Scripts::UI
