#pragma once
// The content check of a map: it loads, its navigation mesh builds, every spawn and patrol point
// stands on the mesh, every point can be reached from every other, and every mission number
// 1..kMissionsPerMap has its spawn container and player point.
#include <filesystem>
#include <string>
#include <vector>

#include "maps/MapData.h"
#include "platform/navigation/NavMesh.h"

namespace Source::Scripts::Maps {

// How far (metres) a point may stand from the navigation mesh.
constexpr float kOnMeshTolerance = 0.6f;

// The problems of a loaded map against its mesh; empty when sound.
std::vector<std::string> CheckMap(const MapData& map, const Engine::Navigation::NavMesh& mesh);
// Loads content/Maps/<name>.json, builds its mesh (no cache) and checks it.
std::vector<std::string> CheckMapFile(const std::filesystem::path& contentRoot, const std::string& name);
// Every shipped map; problems are prefixed with the map's name.
std::vector<std::string> CheckAllMaps(const std::filesystem::path& contentRoot);
// A few lines about a map for people: sizes, counts, build time, problems.
std::string MapSummary(const std::filesystem::path& contentRoot, const std::string& name);

}  // namespace Source::Scripts::Maps
