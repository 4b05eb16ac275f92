#pragma once
// Reading map files. A file that is not JSON, lacks a required section, or holds a value of the
// wrong type or range is refused with one message naming the file and the field.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "maps/MapData.h"

namespace Source::Scripts::Maps {

struct MapLoadResult {
  std::optional<MapData> map;
  std::string error;  // "<file>: <field>: <what is wrong>" when map is empty
};

MapLoadResult ParseMap(const nlohmann::json& json, const std::string& sourceName);
MapLoadResult ParseMapText(const std::string& text, const std::string& sourceName);
MapLoadResult LoadMapFile(const std::filesystem::path& file);
// content/Maps/<name>.json under `contentRoot`.
MapLoadResult LoadMap(const std::filesystem::path& contentRoot, const std::string& name);

// The RealSceneName of every shipped map, in map index order.
const std::vector<std::string>& ShippedMapNames();
// Mission numbers every map provides a container and a player point for: 0..kMissionsPerMap-1
// (indexes into the catalogue's mission list).
constexpr int kMissionsPerMap = 12;

const char* ToString(PointTeam team);
const char* ToString(BehaviourType type);
const char* ToString(TierType type);

}  // namespace Source::Scripts::Maps
