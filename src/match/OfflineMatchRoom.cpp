/*
 * Prepares the room a battle runs in, from the scene's setup and the catalogue. Create leaves the
 * current room, opens a new one, then writes the room's properties and finally the local player's.
 * MatchTimeFor and FirstGoal supply the values that depend on the mode.
 */
#include "match/OfflineMatchRoom.h"

#include "catalogue/GameData.h"
#include "match/MatchTypes.h"
#include "match/PropertiesKeys.h"
#include "platform/core/OfflineRoom.h"

namespace {

// Gives 0 when the catalogue lacks the mode or lists no goals for it; options of 20 and 40 would
// give 20.
int FirstGoal(GameMode mode) {
  const GameModesEnabled* settings = zn_GameData::InstanceOrDefaults().FindGameMode(mode);
  return settings && !settings->GameGoalsOptions.empty() ? settings->GameGoalsOptions.front() : 0;
}

}  // namespace

int OfflineMatchRoom::MatchTimeFor(const OfflineRoomSetup& setup) {
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  if (setup.mode == GameMode::MS) {
    const auto& missions = data.MissionsData;
    // A mission index outside the list, such as the default -1, falls through to the general match
    // duration.
    if (setup.missionNumber >= 0 && setup.missionNumber < static_cast<int>(missions.size())) {
      return missions[static_cast<std::size_t>(setup.missionNumber)].Duration;
    }
  }
  return data.MatchDurationSecond;
}

void OfflineMatchRoom::Create(const OfflineRoomSetup& setup) {
  namespace Key = PropertiesKeys;
  Engine::OfflineRoom::Leave();
  Engine::OfflineRoom::Create(kName, kCapacity);
  // Enum values are stored as int, so readers must ask for an int and cast it back.
  Engine::OfflineRoom::SetCustomProperties({
      {std::string(Key::Team1Score), 0},
      {std::string(Key::Team2Score), 0},
      {std::string(Key::WithBots), setup.withBots},
      {std::string(Key::MatchTime), MatchTimeFor(setup)},
      {std::string(Key::GameMode), static_cast<int>(setup.mode)},
      {std::string(Key::SceneName), setup.sceneName},
      {std::string(Key::MatchStyle), static_cast<int>(RoundStyle::OneMacht)},
      {std::string(Key::Goal), FirstGoal(setup.mode)},
      {std::string(Key::FriendlyFire), false},
      {std::string(Key::MaxPing), kMaxPing},
      {std::string(Key::Password), ""},
      {std::string(Key::AutoTeamSelection), setup.autoTeamSelection},
  });
  // Only TDM puts the player on a side; in other modes the player has Team::None.
  const Team side = setup.mode == GameMode::TDM ? Team::Team1 : Team::None;
  Engine::OfflineRoom::SetLocalPlayerProperties({{std::string(Key::Team), static_cast<int>(side)},
                                                 {std::string(Key::Kills), 0},
                                                 {std::string(Key::Deaths), 0},
                                                 {std::string(Key::Score), 0}});
}
