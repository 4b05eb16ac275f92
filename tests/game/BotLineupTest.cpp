// The lineup of bots to look at: both sides of a team fight stand in front of the player, the
// player's side marked as allies (their bars, minimap icons and colours), the others as enemies
// that aim at the player, and the enemy shot down leaves a dead-body marker.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "battleviews/BotMarks.h"
#include "battleviews/DeadBodyIndicator.h"
#include "battleviews/HealthBarIndicator.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerShapes.h"
#include "battleviews/MiniMap.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "game/BotLineup.h"

namespace Korvex {
namespace {

using namespace Source::Scripts::UI;

class BotLineupTest : public Testing::BattleFixture {
 protected:
  ~BotLineupTest() override { SetLaunchLineup(0); }
};

TEST_F(BotLineupTest, ThePlayersSideShowsAsAlliesAndTheOtherAsEnemies) {
  SetLaunchLineup(6);
  Enter("Town", GameMode::FFA);  // the lineup is a team fight's whatever the mode
  std::vector<Source::Scripts::AI::BotController*> bots;
  Player().world().FindObjectsOfType(bots);
  ASSERT_EQ(bots.size(), 6u);
  int allies = 0;
  for (auto* bot : bots) {
    const auto* marks = bot->gameObject().GetComponent<BotMarks>();
    ASSERT_NE(marks, nullptr);
    const bool ally = marks->IsPlayerAlly();
    allies += ally;
    EXPECT_EQ(ally, bot->InitData().RoomMember->Team == static_cast<int>(Team::Team1)) << bot->gameObject().Name();
    // Allies never aim at the player; enemies do.
    EXPECT_EQ(bot->TargetController()->TargetExists(), !ally) << bot->gameObject().Name();
    if (bot->IsDead()) continue;
    const MiniMap::MiniMapIcon* icon = MiniMap::Instance()->IconOf(bot->gameObject());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->image->color, ally ? MarkerLook::Instance().allyBarColor : MarkerLook::Instance().miniMapEnemyColor);
  }
  EXPECT_EQ(allies, 3);
  IndicatorsController& indicators = *IndicatorsController::Instance();
  EXPECT_EQ(indicators.IndicatorsOf<AllyHealthBarIndicator>().size(), 3u);

  Seconds(2.0f);  // the player's shot at the middle of the row
  const auto dead = std::count_if(bots.begin(), bots.end(), [](auto* bot) { return bot->IsDead(); });
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(indicators.IndicatorsOf<DeadBodyIndicator>().size(), 1u);
}

}  // namespace
}  // namespace Korvex
