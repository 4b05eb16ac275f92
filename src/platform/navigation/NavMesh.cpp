#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/navigation/NavImpl.h"

namespace Engine::Navigation {
namespace {

constexpr std::uint32_t kCacheFormat = 3;  // bump when the build pipeline changes its output

template <class T, void (*Free)(T*)>
struct RecastPtr {
  T* p;
  explicit RecastPtr(T* ptr) : p(ptr) {}
  ~RecastPtr() { Free(p); }
  RecastPtr(const RecastPtr&) = delete;
  RecastPtr& operator=(const RecastPtr&) = delete;
  void reset() {
    Free(p);
    p = nullptr;
  }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  explicit operator bool() const { return p != nullptr; }
};

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool SettingsUsable(const NavBuildSettings& s) {
  return s.cellSize >= 0.01f && s.cellHeight >= 0.01f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
         s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f;
}

// Runs the Recast pipeline into serialised Detour tile data (allocated with dtAlloc).
bool BuildTileData(const NavGeometry& g, const NavBuildSettings& s, unsigned char** outData, int* outSize,
                   std::string* error) {
  if (!SettingsUsable(s)) return Fail(error, "unusable navigation build settings");
  if (g.vertices.empty() || g.indices.size() < 3 || g.indices.size() % 3 != 0) {
    return Fail(error, "no triangles to build a navigation mesh from");
  }
  for (std::uint32_t i : g.indices) {
    if (i >= g.vertices.size()) return Fail(error, "triangle index out of range");
  }
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.indices.size() / 3);
  std::vector<int> tris(g.indices.begin(), g.indices.end());

  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 16'000'000L) {
    return Fail(error, "geometry bounds unusable for a navigation mesh");
  }

  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return Fail(error, "out of memory for the height field");
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    return Fail(error, "rasterising triangles failed");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Each stage's input goes as soon as the next stage is built: the height field's spans are the
  // largest piece of a build, and a battle's peak memory is that of its first navigation build.
  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return Fail(error, "building regions failed");
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Fail(error, "building regions failed");
  }
  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return Fail(error, "building contours failed");
  }
  RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    return Fail(error, "building polygons failed");
  }
  contours.reset();
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return Fail(error, "building detail polygons failed");
  }
  if (pmesh->npolys == 0) return Fail(error, "no walkable surface");
  if (pmesh->nverts >= 0xffff) return Fail(error, "too many navigation vertices for one tile");
  // Recast leaves flags at 0 and walkable areas at RC_WALKABLE_AREA; the query filter wants flags.
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) {
      pmesh->areas[i] = kWalkableArea;
      pmesh->flags[i] = kWalkableFlag;
    }
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, outData, outSize)) return Fail(error, "creating navigation data failed");
  return true;
}

}  // namespace

float NavPath::Length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<std::uint8_t>& data, std::string* error) {
  if (data.size() < sizeof(dtMeshHeader)) {
    Fail(error, "navigation data too short");
    return nullptr;
  }
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof(header));
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
    Fail(error, "not navigation data of this version");
    return nullptr;
  }
  std::unique_ptr<NavMesh> result(new NavMesh());
  Impl& m = *result->impl_;
  m.mesh.reset(dtAllocNavMesh());
  m.query.reset(dtAllocNavMeshQuery());
  // The mesh frees tile data it owns with dtFree, so hand it a dtAlloc copy.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!m.mesh || !m.query || !copy) {
    dtFree(copy);
    Fail(error, "out of memory for the navigation mesh");
    return nullptr;
  }
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(m.mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    Fail(error, "navigation data rejected");
    return nullptr;
  }
  if (dtStatusFailed(m.query->init(m.mesh.get(), 4096))) {
    Fail(error, "navigation query setup failed");
    return nullptr;
  }
  m.data = data;
  m.filter.setIncludeFlags(kWalkableFlag);
  m.filter.setExcludeFlags(0);
  m.boundsMin = {header.bmin[0], header.bmin[1], header.bmin[2]};
  m.boundsMax = {header.bmax[0], header.bmax[1], header.bmax[2]};
  m.settings.agentRadius = header.walkableRadius;
  m.settings.agentHeight = header.walkableHeight;
  m.settings.agentMaxClimb = header.walkableClimb;
  return result;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error) {
  unsigned char* raw = nullptr;
  int size = 0;
  if (!BuildTileData(geometry, settings, &raw, &size, error)) return nullptr;
  std::vector<std::uint8_t> data(raw, raw + size);
  dtFree(raw);
  std::unique_ptr<NavMesh> mesh = FromData(data, error);
  if (mesh) mesh->impl_->settings = settings;
  return mesh;
}

std::uint64_t NavMesh::Hash(const NavGeometry& geometry, const NavBuildSettings& settings) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  mix(&kCacheFormat, sizeof(kCacheFormat));
  const int version = DT_NAVMESH_VERSION;
  mix(&version, sizeof(version));
  mix(&settings, sizeof(settings));
  mix(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vector3));
  mix(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t));
  return h;
}

std::unique_ptr<NavMesh> NavMesh::BuildCached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                              const std::filesystem::path& cacheDir, const std::string& name,
                                              bool* fromCache, std::string* error) {
  if (fromCache) *fromCache = false;
  char hex[17];
  std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(Hash(geometry, settings)));
  const std::filesystem::path file = cacheDir / (name + "-" + hex + ".navmesh");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (auto mesh = FromData(data, &why)) {
      mesh->impl_->settings = settings;
      if (fromCache) *fromCache = true;
      return mesh;
    }
    Log::Warning("[NavMesh::BuildCached] ignoring unreadable cache " + file.string() + ": " + why);
  }
  std::unique_ptr<NavMesh> mesh = Build(geometry, settings, error);
  if (!mesh) return nullptr;
  std::filesystem::create_directories(cacheDir, ec);
  // Write beside and rename, so a reader never sees half a file.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mesh->impl_->data.data()),
              static_cast<std::streamsize>(mesh->impl_->data.size()));
    if (!out) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    Log::Warning("[NavMesh::BuildCached] could not write " + file.string());
  }
  return mesh;
}

const std::vector<std::uint8_t>& NavMesh::Data() const { return impl_->data; }
const NavBuildSettings& NavMesh::Settings() const { return impl_->settings; }

int NavMesh::PolygonCount() const {
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

void NavMesh::Bounds(Vector3& min, Vector3& max) const {
  min = impl_->boundsMin;
  max = impl_->boundsMax;
}

dtPolyRef NavMesh::Impl::Nearest(const float* p, const float* extents, float* nearest, float* distanceSq) const {
  constexpr int kMaxCandidates = 128;
  dtPolyRef candidates[kMaxCandidates];
  int count = 0;
  query->queryPolygons(p, extents, &filter, candidates, &count, kMaxCandidates);
  dtPolyRef best = 0;
  float bestSq = 0.0f;
  for (int i = 0; i < count; ++i) {
    float closest[3];
    bool over = false;
    if (dtStatusFailed(query->closestPointOnPoly(candidates[i], p, closest, &over))) continue;
    const float dx = closest[0] - p[0], dy = closest[1] - p[1], dz = closest[2] - p[2];
    const float d = dx * dx + dy * dy + dz * dz;
    if (!best || d < bestSq) {
      best = candidates[i];
      bestSq = d;
      nearest[0] = closest[0];
      nearest[1] = closest[1];
      nearest[2] = closest[2];
    }
  }
  if (distanceSq) *distanceSq = bestSq;
  return best;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit* hit) const {
  if (hit) *hit = NavMeshHit{};
  if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
    return false;
  }
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  float distanceSq = 0.0f;
  if (!impl_->Nearest(&point.x, extents, nearest, &distanceSq)) return false;
  if (distanceSq > maxDistance * maxDistance + 1e-6f) return false;
  if (hit) {
    hit->position = {nearest[0], nearest[1], nearest[2]};
    hit->distance = std::sqrt(distanceSq);
    hit->hit = true;
  }
  return true;
}

PathStatus NavMesh::CalculatePath(Vector3 from, Vector3 to, NavPath& path, float snapDistance) const {
  path.corners.clear();
  path.status = PathStatus::PathInvalid;
  const Impl& m = *impl_;
  const float extents[3] = {snapDistance, snapDistance, snapDistance};
  float start[3], end[3];
  const dtPolyRef startRef = m.Nearest(&from.x, extents, start, nullptr);
  const dtPolyRef endRef = m.Nearest(&to.x, extents, end, nullptr);
  if (!startRef || !endRef) return path.status;
  int count = 0;
  const dtStatus status =
      m.query->findPath(startRef, endRef, start, end, &m.filter, m.polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return path.status;
  bool partial = m.polys[static_cast<std::size_t>(count - 1)] != endRef;
  if (partial) {
    // Head for the point of the last reachable polygon nearest the destination.
    m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
  }
  int corners = 0;
  m.query->findStraightPath(start, end, m.polys.data(), count, m.straight.data(), nullptr, nullptr, &corners,
                            kMaxPathPolys);
  path.corners.reserve(static_cast<std::size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    const float* c = &m.straight[static_cast<std::size_t>(i) * 3];
    path.corners.emplace_back(c[0], c[1], c[2]);
  }
  path.status = partial ? PathStatus::PathPartial : PathStatus::PathComplete;
  return path.status;
}

}  // namespace Engine::Navigation
