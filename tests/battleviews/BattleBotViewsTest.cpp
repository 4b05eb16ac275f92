// The views of a real team fight's bots: each spawned bot carries its markers (four allies with
// their bars shown, five enemies), is on the minimap in its side's colour, reports its shots as
// noises, and a dead bot leaves the minimap while its body gets a skull when it was an enemy.
#include <gtest/gtest.h>

#include "battleviews/BotMarks.h"
#include "battleviews/DeadBodyIndicator.h"
#include "battleviews/HealthBarIndicator.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerShapes.h"
#include "battleviews/MiniMap.h"
#include "botbody/zn_AIShooterHealth.h"
#include "bots/BotController.h"
#include "game/BattleFixture.h"
#include "match/zn_EventHandler.h"

namespace Source::Scripts::UI {
namespace {

class BattleBotViewsTest : public Testing::BattleFixture {
 protected:
  std::vector<AI::BotController*> Bots() {
    std::vector<AI::BotController*> bots;
    Player().world().FindObjectsOfType(bots);
    return bots;
  }
};

TEST_F(BattleBotViewsTest, EveryBotOfATeamFightCarriesItsMarkersAndItsArrow) {
  Enter("Town", GameMode::TDM);
  int shots = 0;
  auto listening = zn_EventHandler::NoiseMade().Subscribe([&](const Engine::Vector3&, NoiseKind kind) { shots += kind == NoiseKind::Shot; });
  Seconds(6.0f);  // the first wave is in
  const auto bots = Bots();
  ASSERT_EQ(bots.size(), 9u);
  IndicatorsController& indicators = *IndicatorsController::Instance();
  EXPECT_EQ(indicators.IndicatorsOf<AllyHealthBarIndicator>().size() + indicators.IndicatorsOf<EnemyHealthBarIndicator>().size(),
            9u - static_cast<std::size_t>(std::count_if(bots.begin(), bots.end(), [](auto* b) { return b->IsDead(); })));
  int allies = 0;
  for (AI::BotController* bot : bots) {
    const auto* marks = bot->gameObject().GetComponent<BotMarks>();
    ASSERT_NE(marks, nullptr);
    allies += marks->IsPlayerAlly();
    EXPECT_EQ(marks->TierNumber(), bot->InitData().TierData.Number);
    if (bot->IsDead()) continue;
    EXPECT_EQ(marks->MaxHealth(), bot->InitData().TierData.Health);
    const MiniMap::MiniMapIcon* icon = MiniMap::Instance()->IconOf(bot->gameObject());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->image->color, marks->IsPlayerAlly() ? MarkerLook::Instance().allyBarColor : MarkerLook::Instance().miniMapEnemyColor);
  }
  EXPECT_EQ(allies, 4);

  // An enemy shot down: its bar goes, its arrow leaves the minimap, its body gets a skull.
  AI::BotController* enemy = nullptr;
  for (AI::BotController* bot : bots) {
    if (!bot->IsDead() && !bot->gameObject().GetComponent<BotMarks>()->IsPlayerAlly()) enemy = bot;
  }
  ASSERT_NE(enemy, nullptr);
  const std::size_t bodiesBefore = indicators.IndicatorsOf<DeadBodyIndicator>().size();
  auto* health = enemy->gameObject().GetComponent<zn_AIShooterHealth>();
  health->DoDamage(10000.0f, "Weapon_3", Engine::Vector3(0, 0, 1), zn_GameManager::LocalPlayerViewID(), false, false, 0);
  Frames(2);
  EXPECT_EQ(MiniMap::Instance()->IconOf(enemy->gameObject()), nullptr);
  EXPECT_EQ(indicators.IndicatorsOf<DeadBodyIndicator>().size(), bodiesBefore + 1);

  Seconds(20.0f);
  EXPECT_GT(shots, 0) << "the bots' fire is heard";
}

}  // namespace
}  // namespace Source::Scripts::UI
