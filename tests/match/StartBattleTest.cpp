// Starting a battle from the menu: the choice is stored, the interstitial comes first, the map's
// scene loads and the start-battle event is sent.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "match/BattleData.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "support/EngineFixture.h"

namespace {

using Tavrin::Analytics::EventParameters;

// Records what the analytics manager sends so that a test can compare it afterwards. An event
// without parameters adds to names alone, so the two vectors share indexes only while every event
// carries parameters; the advert test first checks that exactly one name came and then reads
// parameters[0].
class RecordingAdapter : public Tavrin::Analytics::IAnalyticAdapter {
 public:
  void Init() override {}
  void SendEvent(std::string_view name) override { names.emplace_back(name); }
  void SendEvent(std::string_view name, const EventParameters& values) override {
    names.emplace_back(name);
    parameters.push_back(values);
  }
  std::vector<std::string> names;
  std::vector<EventParameters> parameters;
};

class StartBattleTest : public Testing::EngineFixture {
 protected:
  // A map index is a position in AllScenes, so 0 is Warehouse, 1 is Town and 2 is unknown. The
  // registered scene builders only note their name in loaded, which lets a test see which scene
  // loaded without building one.
  StartBattleTest() {
    zn_GameData data;
    data.AllScenes = {{"Warehouse", "", "Warehouse", ""}, {"Town", "", "Town", ""}};
    zn_GameData::Override(data);
    for (const char* scene : {"Warehouse", "Town"}) {
      Engine::SceneManager::Register(scene, [this, scene] { loaded.emplace_back(scene); });
    }
    Tavrin::Analytics::AnalyticEventManager::SetAdapter(analytics);
  }
  // The adapter is set through a static call and belongs to no single test, so it is taken out
  // here before this fixture's recorder goes.
  ~StartBattleTest() override { Tavrin::Analytics::AnalyticEventManager::SetAdapter(nullptr); }

  std::vector<std::string> loaded;
  std::shared_ptr<RecordingAdapter> analytics = std::make_shared<RecordingAdapter>();
};

TEST_F(StartBattleTest, TheChoiceIsStoredAndTheMapLoadsAfterTheAdvert) {
  // A leftover result makes the later check for None meaningful: it passes only if StartBattle
  // clears the field.
  BattleData::Current().matchResult = MatchResult::Win;
  std::function<void()> pendingLoad;
  // Keeps the load callback instead of running it, like an advert still on screen, so the test
  // decides when the battle may go on.
  BattleData::SetBeforeBattleAdvert([&](std::function<void()> load) { pendingLoad = std::move(load); });

  BattleData::StartBattle(GameMode::MS, 1, 7, true);
  const BattleData& battle = BattleData::Current();
  EXPECT_EQ(battle.currentGameMode, GameMode::MS);
  EXPECT_EQ(battle.currentMapIndex, 1);
  EXPECT_EQ(battle.currentMissionNumber, 7);
  EXPECT_TRUE(battle.isValiantMode);
  EXPECT_EQ(battle.matchResult, MatchResult::None);
  Frames(2);
  EXPECT_TRUE(loaded.empty()) << "the scene waits for the advert";

  ASSERT_TRUE(pendingLoad);
  pendingLoad();
  Frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Town"}));
  ASSERT_EQ(analytics->names, (std::vector<std::string>{"StartBattle"}));
  // Every value travels as text: the mission number 7 as "7", the flag as "True" with a capital,
  // and map index 1 as the scene's name, "Town".
  EXPECT_EQ(analytics->parameters[0], (EventParameters{{"Mode", "MS"}, {"Mission", "7"}, {"Difficulty", "True"},
                                                       {"Map", "Town"}, {"Count", "0"}}));
}

TEST_F(StartBattleTest, AnAdvertThatThrowsLoadsTheBattleAtOnce) {
  Engine::LogCapture log;
  // This advert fails without ever calling the load it was given, so the Warehouse load below has
  // to come from StartBattle itself; otherwise a failed advert would leave the player in the menu.
  BattleData::SetBeforeBattleAdvert([](std::function<void()>) { throw std::runtime_error("no network"); });
  BattleData::StartBattle(GameMode::FFA, 0, -1, false);
  Frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Warehouse"}));
  EXPECT_TRUE(log.Contains("ShowSkippingAdsThread: no network"));
}

TEST_F(StartBattleTest, AMapTheCatalogueDoesNotKnowLoadsNothing) {
  Engine::LogCapture log;
  // Index 2 is one past the end of the two-entry catalogue. The event must be held back along with
  // the scene, or analytics would count a battle that never began.
  BattleData::StartBattle(GameMode::TDM, 2, -1, false);
  Frames(1);
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(analytics->names.empty());
  EXPECT_TRUE(log.Contains("[BattleData::Load] no map 2"));
}

}  // namespace
