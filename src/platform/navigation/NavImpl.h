#pragma once
// Private to this folder: the Detour objects behind NavMesh.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace Engine::Navigation {

constexpr unsigned short kWalkableFlag = 1;
constexpr unsigned char kWalkableArea = 0;
constexpr int kMaxPathPolys = 512;

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Sets `error` (when asked for) and returns false: the failure path of the build and the reader.
inline bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The serialised mesh (NavMesh::Data() and the cache files): this header, then each tile as
// Detour writes it, after its size in bytes (std::uint32_t).
struct NavDataHeader {
  static constexpr std::uint32_t kMagic = 0x5641'4e4bu;  // "KNAV"
  static constexpr std::uint32_t kVersion = 1;
  std::uint32_t magic = kMagic;
  std::uint32_t version = kVersion;
  dtNavMeshParams params{};
  std::uint32_t tileCount = 0;
};

// Runs the Recast pipeline over `geometry` into serialised mesh data; false with `error` set when
// the settings are unusable or the geometry gives no walkable surface.
bool BuildMeshData(const NavGeometry& geometry, const NavBuildSettings& settings, std::vector<std::uint8_t>& out,
                   std::string* error);

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;  // main-thread queries
  dtQueryFilter filter;
  std::vector<std::uint8_t> data;  // the serialised mesh, for the cache
  NavBuildSettings settings;
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};
  mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  mutable std::vector<float> straight = std::vector<float>(kMaxPathPolys * 3);

  // Nearest polygon and point within a box of half size `extents` around `p`, by true distance.
  dtPolyRef Nearest(const float* p, const float* extents, float* nearest, float* distanceSq) const;
};

}  // namespace Engine::Navigation
