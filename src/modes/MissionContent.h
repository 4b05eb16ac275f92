#pragma once
// Whether a map can hold the missions of the catalogue: a player point and a spawn container with
// at least one start point for every mission of the mission table, thresholds a wave can reach,
// and no container for a mission the table does not have. `korvex-tool check` runs it over every
// shipped map; the battle asks it before a mission starts.
#include <string>
#include <vector>

#include "maps/MapData.h"

namespace Source::Scripts::Modes {

// Why `map` cannot hold mission `mission`; empty when it can.
std::string MissionProblem(const Source::Scripts::Maps::MapData& map, int mission);
// Every problem of `map` against a mission table of `missionCount` missions.
std::vector<std::string> CheckMissionContent(const Source::Scripts::Maps::MapData& map, int missionCount);

}  // namespace Source::Scripts::Modes
