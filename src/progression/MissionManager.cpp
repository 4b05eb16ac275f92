/*
 * Holds the completed missions of each map in memory, backed by one text entry per map in the
 * store. Every access with a valid map index goes through Loaded, which parses the stored entries
 * on the first call and returns the same lists afterwards. CompleteMission then updates the list
 * and the stored text together, so the two stay in step without another read.
 */
#include "progression/MissionManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "persistence/DataStorage.h"
#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::Missions {
namespace {

using Source::Scripts::DataStorage::DataStorage;

struct State {
  bool loaded = false;
  std::array<std::vector<int>, MissionManager::mapCount> mapMissions;
};
Engine::StaticState<State> g_state("MissionManager");

// GetCompleteMissions returns a reference, so the empty answer for an invalid map needs an object
// that outlives the call.
const std::vector<int> kNone;

std::string KeyOf(int mapIndex) { return Tavrin::StoreKeys::Numbered(Tavrin::StoreKeys::MissionsPrefix, mapIndex); }

void AddUnlessPresent(std::vector<int>& list, int mission) {
  if (std::find(list.begin(), list.end(), mission) == list.end()) list.push_back(mission);
}

// Empty parts (";;") are dropped; a part that is not a whole number is skipped and logged, so one
// damaged entry does not lose the map's other missions.
void ParseInto(int mapIndex, std::string_view text, std::vector<int>& list) {
  while (!text.empty()) {
    // Without a further ';' find returns npos, and the minimum turns that into the rest of the
    // text, so a last entry lacking its separator is still read.
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view part = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (part.empty()) continue;
    int mission = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), mission);
    // from_chars stops at the first character that is not a digit, so the end pointer is checked
    // too: "12a" is refused instead of being read as 12. From "3;;x;5" the list gets 3 and 5. A
    // number too large for an int is refused through the error code.
    if (ec != std::errc() || ptr != part.data() + part.size()) {
      FDebug::LogWarning("[MissionManager::Load] map {0}: '{1}' is not a mission number, skipped", mapIndex, part);
      continue;
    }
    AddUnlessPresent(list, mission);
  }
}

State& Loaded() {
  State& state = *g_state;
  if (state.loaded) return state;
  state.loaded = true;
  auto& storage = DataStorage::Instance();
  for (int map = 0; map < MissionManager::mapCount; ++map) {
    const std::string key = KeyOf(map);
    if (storage.HasKey(key)) ParseInto(map, storage.GetString(key), state.mapMissions[static_cast<std::size_t>(map)]);
  }
  return state;
}

bool ValidMap(int mapIndex) { return mapIndex >= 0 && mapIndex < MissionManager::mapCount; }

}  // namespace

// The reference points into the held state, so a later CompleteMission shows up in it and may
// invalidate iterators taken from it.
const std::vector<int>& MissionManager::GetCompleteMissions(int mapIndex) {
  if (!ValidMap(mapIndex)) return kNone;
  return Loaded().mapMissions[static_cast<std::size_t>(mapIndex)];
}

bool MissionManager::IsCompleted(int mapIndex, int missionNumber) {
  const auto& list = GetCompleteMissions(mapIndex);
  return std::find(list.begin(), list.end(), missionNumber) != list.end();
}

void MissionManager::CompleteMission(int mapIndex, int missionNumber) {
  if (!ValidMap(mapIndex)) {
    FDebug::LogError("[MissionManager::CompleteMission] no map {0}; mission {1} not stored", mapIndex, missionNumber);
    return;
  }
  auto& list = Loaded().mapMissions[static_cast<std::size_t>(mapIndex)];
  // Checked before the store is touched, so repeating a mission does not lengthen the stored text.
  if (std::find(list.begin(), list.end(), missionNumber) != list.end()) return;
  list.push_back(missionNumber);
  auto& storage = DataStorage::Instance();
  const std::string key = KeyOf(mapIndex);
  // The stored text is extended rather than rewritten, so entries this build cannot read survive.
  const std::string previous = storage.HasKey(key) ? storage.GetString(key) : std::string();
  // With "3;5;" stored, completing mission 7 saves "3;5;7;".
  storage.Save(key, previous + std::to_string(missionNumber) + ";");
}

}  // namespace Source::Scripts::Missions
