#pragma once
// Private to this folder: the Detour objects behind NavMesh.
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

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

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;  // main-thread queries
  dtQueryFilter filter;
  std::vector<std::uint8_t> data;  // the serialised tile, for the cache
  NavBuildSettings settings;
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};
  mutable std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  mutable std::vector<float> straight = std::vector<float>(kMaxPathPolys * 3);

  // Nearest polygon and point within a box of half size `extents` around `p`, by true distance.
  dtPolyRef Nearest(const float* p, const float* extents, float* nearest, float* distanceSq) const;
};

}  // namespace Engine::Navigation
