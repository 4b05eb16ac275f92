// The Recast pipeline, run tile by tile: each tile rasterises only the triangles over it, and its
// height fields go before the next tile starts. The voxel spans of a whole map at once are the
// largest allocation a battle ever makes, so tiling bounds the peak memory of the first build by
// a tile's size rather than the map's.
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/navigation/NavImpl.h"

namespace Engine::Navigation {
namespace {

// Cells along a tile's side (before its border). 128 cells of 0.15 m keep a tile's height field
// near a megabyte on busy maps while most rooms still fit one tile.
constexpr int kTileCells = 128;
// Detour's 32-bit polygon references share 22 bits between the tile index and the polygon index.
constexpr int kTileAndPolyBits = 22;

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

bool SettingsUsable(const NavBuildSettings& s) {
  return s.cellSize >= 0.01f && s.cellHeight >= 0.01f && s.agentRadius >= 0.0f && s.agentHeight > 0.0f &&
         s.agentMaxClimb >= 0.0f && s.agentMaxSlope > 0.0f && s.agentMaxSlope < 90.0f;
}

int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

rcConfig ConfigFor(const NavBuildSettings& s) {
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
  // Voxels this far past a tile's edge are rasterised too, so walls just outside still erode
  // the walkable area and neighbouring tiles meet at the same edge.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.tileSize = kTileCells;
  cfg.width = cfg.height = kTileCells + 2 * cfg.borderSize;
  return cfg;
}

// The whole geometry, with what every tile needs of it worked out once.
struct Scene {
  const float* verts = nullptr;
  int nverts = 0;
  std::vector<int> tris;
  std::vector<unsigned char> areas;  // walkable or not, per triangle
  std::vector<float> bounds;         // min x, min z, max x, max z per triangle
  float bmin[3]{}, bmax[3]{};
};

// One tile's triangles, gathered into buffers reused from tile to tile.
struct TileTriangles {
  std::vector<int> tris;
  std::vector<unsigned char> areas;

  void Gather(const Scene& scene, const float* bmin, const float* bmax) {
    tris.clear();
    areas.clear();
    const std::size_t count = scene.areas.size();
    for (std::size_t t = 0; t < count; ++t) {
      const float* b = &scene.bounds[t * 4];
      if (b[0] > bmax[0] || b[2] < bmin[0] || b[1] > bmax[2] || b[3] < bmin[2]) continue;
      tris.insert(tris.end(), &scene.tris[t * 3], &scene.tris[t * 3] + 3);
      areas.push_back(scene.areas[t]);
    }
  }
  int Count() const { return static_cast<int>(areas.size()); }
};

// Builds one tile's Detour data (allocated with dtAlloc). True with *outData null when the tile
// has nothing walkable; false with `error` set when a stage fails.
bool BuildTile(rcContext& ctx, const Scene& scene, const NavBuildSettings& s, rcConfig cfg, int tx, int ty,
               TileTriangles& triangles, unsigned char** outData, int* outSize, std::string* error) {
  *outData = nullptr;
  *outSize = 0;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  rcVcopy(cfg.bmin, scene.bmin);
  rcVcopy(cfg.bmax, scene.bmax);
  cfg.bmin[0] = scene.bmin[0] + static_cast<float>(tx) * tileWorld - pad;
  cfg.bmin[2] = scene.bmin[2] + static_cast<float>(ty) * tileWorld - pad;
  cfg.bmax[0] = scene.bmin[0] + static_cast<float>(tx + 1) * tileWorld + pad;
  cfg.bmax[2] = scene.bmin[2] + static_cast<float>(ty + 1) * tileWorld + pad;
  triangles.Gather(scene, cfg.bmin, cfg.bmax);
  if (triangles.Count() == 0) return true;

  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return Fail(error, "out of memory for the height field");
  }
  if (!rcRasterizeTriangles(&ctx, scene.verts, scene.nverts, triangles.tris.data(), triangles.areas.data(),
                            triangles.Count(), *solid, cfg.walkableClimb)) {
    return Fail(error, "rasterising triangles failed");
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Each stage's input goes as soon as the next stage is built.
  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return Fail(error, "building regions failed");
  }
  solid.reset();
  if (chf->spanCount == 0) return true;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return Fail(error, "building regions failed");
  }
  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return Fail(error, "building contours failed");
  }
  if (contours->nconts == 0) return true;
  RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    return Fail(error, "building polygons failed");
  }
  contours.reset();
  if (pmesh->npolys == 0) return true;
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return Fail(error, "building detail polygons failed");
  }
  chf.reset();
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
  params.tileX = tx;
  params.tileY = ty;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, outData, outSize)) return Fail(error, "creating navigation data failed");
  return true;
}

bool PrepareScene(const NavGeometry& g, Scene& scene, std::string* error) {
  if (g.vertices.empty() || g.indices.size() < 3 || g.indices.size() % 3 != 0) {
    return Fail(error, "no triangles to build a navigation mesh from");
  }
  for (std::uint32_t i : g.indices) {
    if (i >= g.vertices.size()) return Fail(error, "triangle index out of range");
  }
  scene.verts = &g.vertices[0].x;
  scene.nverts = static_cast<int>(g.vertices.size());
  scene.tris.assign(g.indices.begin(), g.indices.end());
  const std::size_t ntris = g.indices.size() / 3;
  scene.bounds.resize(ntris * 4);
  for (std::size_t t = 0; t < ntris; ++t) {
    const Vector3& a = g.vertices[g.indices[t * 3]];
    const Vector3& b = g.vertices[g.indices[t * 3 + 1]];
    const Vector3& c = g.vertices[g.indices[t * 3 + 2]];
    float* out = &scene.bounds[t * 4];
    out[0] = std::min({a.x, b.x, c.x});
    out[1] = std::min({a.z, b.z, c.z});
    out[2] = std::max({a.x, b.x, c.x});
    out[3] = std::max({a.z, b.z, c.z});
  }
  rcCalcBounds(scene.verts, scene.nverts, scene.bmin, scene.bmax);
  return true;
}

void Append(std::vector<std::uint8_t>& out, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  out.insert(out.end(), p, p + size);
}

}  // namespace

bool BuildMeshData(const NavGeometry& geometry, const NavBuildSettings& settings, std::vector<std::uint8_t>& out,
                   std::string* error) {
  if (!SettingsUsable(settings)) return Fail(error, "unusable navigation build settings");
  Scene scene;
  if (!PrepareScene(geometry, scene, error)) return false;
  const rcConfig cfg = ConfigFor(settings);
  int gridWidth = 0, gridHeight = 0;
  rcCalcGridSize(scene.bmin, scene.bmax, cfg.cs, &gridWidth, &gridHeight);
  if (gridWidth <= 0 || gridHeight <= 0 || static_cast<long>(gridWidth) * gridHeight > 16'000'000L) {
    return Fail(error, "geometry bounds unusable for a navigation mesh");
  }
  const int tilesX = (gridWidth + kTileCells - 1) / kTileCells;
  const int tilesY = (gridHeight + kTileCells - 1) / kTileCells;
  const int tileBits = BitsFor(tilesX * tilesY);
  if (tileBits > kTileAndPolyBits - 10) return Fail(error, "geometry bounds unusable for a navigation mesh");
  // Triangles are rasterised from the index list: Recast takes it as int.
  scene.areas.assign(scene.tris.size() / 3, 0);
  rcContext ctx(false);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, scene.verts, scene.nverts, scene.tris.data(),
                          static_cast<int>(scene.areas.size()), scene.areas.data());

  NavDataHeader header;
  rcVcopy(header.params.orig, scene.bmin);
  header.params.tileWidth = header.params.tileHeight = static_cast<float>(kTileCells) * cfg.cs;
  header.params.maxTiles = 1 << tileBits;
  header.params.maxPolys = 1 << (kTileAndPolyBits - tileBits);
  out.assign(sizeof(header), 0);
  TileTriangles triangles;
  for (int ty = 0; ty < tilesY; ++ty) {
    for (int tx = 0; tx < tilesX; ++tx) {
      unsigned char* data = nullptr;
      int size = 0;
      if (!BuildTile(ctx, scene, settings, cfg, tx, ty, triangles, &data, &size, error)) return false;
      if (!data) continue;
      const auto tileSize = static_cast<std::uint32_t>(size);
      Append(out, &tileSize, sizeof(tileSize));
      Append(out, data, tileSize);
      dtFree(data);
      ++header.tileCount;
    }
  }
  if (header.tileCount == 0) return Fail(error, "no walkable surface");
  std::memcpy(out.data(), &header, sizeof(header));
  return true;
}

}  // namespace Engine::Navigation
