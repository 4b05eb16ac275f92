#pragma once
// The offline room a battle scene plays in: "Offline Room", capacity 10 (which sets the bot
// counts), visible and open, with the match's properties from the battle the menu chose and the
// catalogue: match time (the mission's duration in missions, the catalogue's match duration
// otherwise), game mode, scene, one match with a summary, the mode's first goal, no friendly fire,
// maximum ping 1000, no password, bots and automatic team selection from the scene's settings.
#include <string>

#include "catalogue/GameMode.h"

struct OfflineRoomSetup {
  GameMode mode = GameMode::FFA;
  std::string sceneName;
  int missionNumber = -1;  // MissionsData index in missions
  bool withBots = true;
  bool autoTeamSelection = true;
};

class OfflineMatchRoom {
 public:
  static constexpr const char* kName = "Offline Room";
  static constexpr int kCapacity = 10;
  static constexpr int kMaxPing = 1000;

  // Leaves any room and creates the battle's room; the local player joins it with its side.
  static void Create(const OfflineRoomSetup& setup);
  // The match time in seconds for `setup`.
  static int MatchTimeFor(const OfflineRoomSetup& setup);
};
