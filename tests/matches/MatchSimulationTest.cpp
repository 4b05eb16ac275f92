// Whole matches headless: every mode on every map runs to its end with the player standing still
// and with the autopilot; the first mission is won by the autopilot and stored; a restart finds the
// mission, the mission's coins and the battle's experience exactly as the match left them; the
// autopilot fights its way through a mission that starts beside stairs instead of standing there.
#include <gtest/gtest.h>

#include "catalogue/GameData.h"
#include "game/HeadlessGame.h"
#include "game/MatchSimulation.h"
#include "inventory/Currency.h"
#include "platform/core/ResetRegistry.h"
#include "progression/Experience.h"
#include "progression/MissionManager.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

// The game booted headless in the menu on `dir`; its end drops every process state, as a restart.
class Game {
 public:
  Game(const std::filesystem::path& dir, std::uint64_t seed) : game_(dir, KORVEX_CONTENT_DIR, seed, "MainMenu") {}
  ~Game() { Engine::ResetRegistry::ResetAll(); }
  SimulatedMatch Play(const SimulationSettings& settings) {
    return RunSimulatedMatch(settings, [this](float seconds) { game_.Step(seconds); });
  }

 private:
  HeadlessGame game_;
};

class EveryModeRunsToItsEnd : public ::testing::TestWithParam<int> {};

TEST_P(EveryModeRunsToItsEnd, StandingStillAndWithTheAutopilot) {
  Testing::TempDir data;
  Game game(data.Path(), 11);
  for (GameMode mode : {GameMode::FFA, GameMode::TDM, GameMode::MS}) {
    for (bool autopilot : {false, true}) {
      SCOPED_TRACE(testing::Message() << Engine::EnumName(mode) << (autopilot ? " with the autopilot" : " standing still"));
      SimulationSettings settings;
      settings.mode = mode;
      settings.mapIndex = GetParam();
      settings.mission = 1;
      settings.autopilot = autopilot;
      const SimulatedMatch match = game.Play(settings);
      EXPECT_EQ(match.error, "");
      EXPECT_GT(match.seconds, 0.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryModeRunsToItsEnd, ::testing::Values(0, 1, 2, 3));

TEST(MissionSimulation, TheAutopilotWinsTheFirstMissionAndARestartFindsItStored) {
  using Source::Scripts::BattlePass::Experience;
  using Source::Scripts::Inventory::Currency;
  using Source::Scripts::Missions::MissionManager;
  Testing::TempDir data;
  int coins = 0, experience = 0;
  {
    Game game(data.Path(), 5);
    const int coinsBefore = Currency::Balance();
    SimulationSettings settings;
    settings.mode = GameMode::MS;
    settings.mapIndex = 0;
    settings.mission = 0;
    settings.autopilot = true;
    const SimulatedMatch match = game.Play(settings);
    ASSERT_EQ(match.error, "");
    EXPECT_TRUE(match.won) << "kills " << match.kills << ", deaths " << match.deaths << ", " << match.seconds << " s";
    EXPECT_TRUE(MissionManager::IsCompleted(0, 0));
    coins = Currency::Balance();
    experience = Experience::Points();
    EXPECT_EQ(coins, coinsBefore + zn_GameData::InstanceOrDefaults().MissionsData[0].Reward);
    EXPECT_GT(experience, 0);
  }
  Game again(data.Path(), 6);
  EXPECT_EQ(MissionManager::GetCompleteMissions(0), (std::vector<int>{0}));
  EXPECT_EQ(Currency::Balance(), coins);
  EXPECT_EQ(Experience::Points(), experience);
}

// Complex's second mission puts the player beside stairs: with the muzzle past their side the
// autopilot's shots once went into the steps and it stood firing until the time ran out. These
// seeds each did so; now each match ends in the fight, long before the mission's time.
TEST(MissionSimulation, TheAutopilotBesideStairsFightsTheMissionToItsEnd) {
  const int map = 3;
  for (std::uint64_t seed : {6, 9, 13}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Testing::TempDir data;
    Game game(data.Path(), seed);
    const zn_GameData& catalogue = zn_GameData::InstanceOrDefaults();
    ASSERT_EQ(catalogue.AllScenes.at(map).RealSceneName, "Complex");
    const float duration = static_cast<float>(catalogue.MissionsData.at(1).Duration);
    SimulationSettings settings;
    settings.mode = GameMode::MS;
    settings.mapIndex = map;
    settings.mission = 1;
    settings.autopilot = true;
    const SimulatedMatch match = game.Play(settings);
    ASSERT_EQ(match.error, "");
    EXPECT_LT(match.seconds, duration / 2.0f) << "kills " << match.kills << ", deaths " << match.deaths;
  }
}

}  // namespace
}  // namespace Korvex
