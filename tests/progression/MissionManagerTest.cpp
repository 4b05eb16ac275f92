/*
 * Checks how completed missions are kept per map as text in the preferences, under the key MN
 * followed by the map index, and how that text is read back. The tests either write through
 * CompleteMission or put raw text in the store, call Restart, and then compare what
 * GetCompleteMissions returns with the text that was stored.
 */
#include <gtest/gtest.h>

#include "persistence/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "progression/MissionManager.h"
#include "progression/ProgressionFixture.h"

namespace {

using Source::Scripts::Missions::MissionManager;

class MissionManagerTest : public Testing::ProgressionFixture {};

// Entries keep the order of completion, not numeric order: mission 3 and then 0 gives "3;0;", with
// a separator after the last entry too.
TEST_F(MissionManagerTest, CompletionsAreStoredPerMapAndComeBackAfterARestart) {
  MissionManager::CompleteMission(1, 3);
  MissionManager::CompleteMission(1, 0);
  MissionManager::CompleteMission(2, 7);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("MN1", ""), "3;0;");
  EXPECT_EQ(Engine::PlayerPrefs::GetString("MN2", ""), "7;");
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("MN0"));

  Restart();
  EXPECT_EQ(MissionManager::GetCompleteMissions(1), (std::vector<int>{3, 0}));
  EXPECT_EQ(MissionManager::GetCompleteMissions(2), (std::vector<int>{7}));
  EXPECT_TRUE(MissionManager::GetCompleteMissions(0).empty());
  EXPECT_TRUE(MissionManager::IsCompleted(1, 0));
  EXPECT_FALSE(MissionManager::IsCompleted(0, 0));
}

TEST_F(MissionManagerTest, CompletingAMissionAgainStoresNothing) {
  MissionManager::CompleteMission(0, 4);
  MissionManager::CompleteMission(0, 4);
  EXPECT_EQ(Engine::PlayerPrefs::GetString("MN0", ""), "4;");
  EXPECT_EQ(MissionManager::GetCompleteMissions(0), (std::vector<int>{4}));
}

TEST_F(MissionManagerTest, StoredTextIsReadPartByPart) {
  struct Case {
    const char* stored;
    std::vector<int> missions;
  };
  const Case cases[] = {
      {"1;;3;", {1, 3}},       // an empty part between two separators
      {"2;2;5", {2, 5}},       // a repeat, and no separator after the last
      {"4;x;6;", {4, 6}},      // a damaged part is skipped, the rest kept
      {"", {}},
  };
  for (const Case& c : cases) {
    // The text has to be in place before Restart, so that the manager reads this case and not a
    // list kept from the one before.
    Engine::PlayerPrefs::SetString("MN3", c.stored);
    Restart();
    EXPECT_EQ(MissionManager::GetCompleteMissions(3), c.missions) << "stored '" << c.stored << "'";
  }
}

// Map indexes run from 0 to 3, so 4 is just past the end and -1 just before the start.
TEST_F(MissionManagerTest, AMapOutsideTheFourStoresNothing) {
  Engine::LogCapture log;
  MissionManager::CompleteMission(4, 1);
  MissionManager::CompleteMission(-1, 1);
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey("MN4"));
  EXPECT_TRUE(MissionManager::GetCompleteMissions(4).empty());
  EXPECT_TRUE(log.Contains("[MissionManager::CompleteMission] no map 4"));
}

TEST_F(MissionManagerTest, ACompletionKeepsStoredEntriesItCouldNotRead) {
  Engine::PlayerPrefs::SetString("MN0", "2;bad;");
  Restart();
  MissionManager::CompleteMission(0, 5);
  // The new entry is appended to the stored text. Writing the text again from the parsed list
  // would give "2;5;" and lose the part that could not be read.
  EXPECT_EQ(Engine::PlayerPrefs::GetString("MN0", ""), "2;bad;5;");
}

}  // namespace
