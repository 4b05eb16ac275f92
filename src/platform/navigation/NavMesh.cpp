/*
 * Turns serialised navigation data into a live Detour mesh and answers nearest-point and path
 * queries on it. Build and cache loads both end in FromData, which checks the header, adds the
 * tiles and only then sets up the query and its filter. BuildCached names its file after a hash of
 * the inputs, so changed geometry or settings lead to a different file. The queries snap their
 * points to the mesh through Impl::Nearest, and CalculatePath writes into scratch buffers held in
 * Impl, so even const calls on one mesh must not overlap.
 */
#include "platform/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/navigation/NavImpl.h"

namespace Engine::Navigation {
namespace {

// Mixed into Hash, so raising it changes the cache file names and older files are no longer looked
// up. NavDataHeader::kVersion is separate: FromData compares it with the data itself.
constexpr std::uint32_t kCacheFormat = 4;  // bump when the build pipeline changes its output

// Adds the tiles that follow the header of `data` to m.mesh and takes the bounds and the agent's
// size from them.
bool AddTiles(NavMesh::Impl& m, const std::vector<std::uint8_t>& data, std::uint32_t tileCount, std::string* error) {
  // `at` never passes data.size(): FromData has checked that the header fits, and each step below
  // is checked before it is taken. That keeps the unsigned `data.size() - at` from wrapping.
  std::size_t at = sizeof(NavDataHeader);
  for (std::uint32_t i = 0; i < tileCount; ++i) {
    std::uint32_t size = 0;
    if (data.size() - at < sizeof(size)) return Fail(error, "navigation data too short");
    std::memcpy(&size, data.data() + at, sizeof(size));
    at += sizeof(size);
    // The lower limit matters because a whole dtMeshHeader is copied out of the tile further down.
    if (size < sizeof(dtMeshHeader) || data.size() - at < size) return Fail(error, "navigation data too short");
    // The mesh frees tile data it owns with dtFree, so hand it a dtAlloc copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!copy) return Fail(error, "out of memory for the navigation mesh");
    std::memcpy(copy, data.data() + at, size);
    at += size;
    // DT_TILE_FREE_DATA hands the copy to the mesh only when addTile succeeds; after a failure it
    // still belongs to this function and is freed here.
    if (dtStatusFailed(m.mesh->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(copy);
      return Fail(error, "navigation data rejected");
    }
    dtMeshHeader tile;
    std::memcpy(&tile, copy, sizeof(tile));
    const Vector3 tileMin(tile.bmin[0], tile.bmin[1], tile.bmin[2]);
    const Vector3 tileMax(tile.bmax[0], tile.bmax[1], tile.bmax[2]);
    // The first tile replaces the zero bounds instead of merging with them. Otherwise a mesh
    // spanning x 10 to 20 would report 0 to 20.
    m.boundsMin = i == 0 ? tileMin : glm::min(m.boundsMin, tileMin);
    m.boundsMax = i == 0 ? tileMax : glm::max(m.boundsMax, tileMax);
    m.settings.agentRadius = tile.walkableRadius;
    m.settings.agentHeight = tile.walkableHeight;
    m.settings.agentMaxClimb = tile.walkableClimb;
  }
  // The tiles must use up the data exactly; leftover bytes mean the count and the contents
  // disagree.
  return at == data.size() || Fail(error, "navigation data rejected");
}

}  // namespace

// Starts at the second corner, so an empty or one-corner path measures 0. Corners (0,0,0),
// (3,0,4), (3,0,10) give 5 + 6 = 11.
float NavPath::Length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which NavMesh.h only
// declares.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<std::uint8_t>& data, std::string* error) {
  NavDataHeader header;
  if (data.size() < sizeof(header)) {
    Fail(error, "navigation data too short");
    return nullptr;
  }
  std::memcpy(&header, data.data(), sizeof(header));
  if (header.magic != NavDataHeader::kMagic || header.version != NavDataHeader::kVersion) {
    Fail(error, "not navigation data of this version");
    return nullptr;
  }
  std::unique_ptr<NavMesh> result(new NavMesh());
  Impl& m = *result->impl_;
  m.mesh.reset(dtAllocNavMesh());
  m.query.reset(dtAllocNavMeshQuery());
  // A count of 0 is refused, so a mesh that loads has taken its bounds and agent size from at
  // least one tile.
  if (!m.mesh || !m.query || header.tileCount == 0 || header.tileCount > static_cast<std::uint32_t>(header.params.maxTiles) ||
      dtStatusFailed(m.mesh->init(&header.params))) {
    Fail(error, "navigation data rejected");
    return nullptr;
  }
  if (!AddTiles(m, data, header.tileCount, error)) return nullptr;
  // 4096 is the size of the search node pool. A search that uses it up yields the best path found
  // so far, which CalculatePath reports as partial. The query points into the mesh, so Impl
  // declares the mesh first and the query is destroyed before it.
  if (dtStatusFailed(m.query->init(m.mesh.get(), 4096))) {
    Fail(error, "navigation query setup failed");
    return nullptr;
  }
  m.data = data;
  // Polygons need this flag bit to pass the filter; BuildTile sets it on the walkable ones, and a
  // polygon left at flags 0 is ignored by the queries.
  m.filter.setIncludeFlags(kWalkableFlag);
  m.filter.setExcludeFlags(0);
  return result;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error) {
  std::vector<std::uint8_t> data;
  if (!BuildMeshData(geometry, settings, data, error)) return nullptr;
  std::unique_ptr<NavMesh> mesh = FromData(data, error);
  // Tiles carry only the agent's radius, height and climb, so FromData leaves the other settings
  // at their defaults until they are replaced here.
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
  // Hashes the raw bytes of the struct, which works because it holds nothing but floats and so has
  // no padding. A member that brought in padding or a pointer could give equal settings different
  // keys.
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
  // Zero-padded to 16 digits, plus the terminator in hex[17]. Name "arena" with hash 0x2a gives
  // "arena-000000000000002a.navmesh".
  std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(Hash(geometry, settings)));
  const std::filesystem::path file = cacheDir / (name + "-" + hex + ".navmesh");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Kept apart from the caller's `error`, since a rejected cache file is only logged and the
    // mesh is then built afresh.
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
    // The enclosing block closes the stream before the rename below.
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
  // Walks tile slots, not tiles: maxTiles is rounded up to a power of two, so a grid of 5 tiles
  // has 8 slots, and unused slots have no header.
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

// Returns 0 when no polygon is found, leaving `nearest` unwritten and the distance at 0, so
// callers must test the reference before using either. At most 128 candidates are compared.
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
    // `!best` accepts the first candidate at whatever distance, as bestSq starts at 0. On a tie
    // the earlier one stays.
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
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!(maxDistance >= 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
    return false;
  }
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  float distanceSq = 0.0f;
  if (!impl_->Nearest(&point.x, extents, nearest, &distanceSq)) return false;
  // The search covers a box, so its corners reach past the radius. With maxDistance 2, a point 1.9
  // m away in both x and z lies in the box but has a squared distance of 7.22, over the limit of
  // 4. The small margin absorbs rounding, and lets a maxDistance of 0 accept points up to 1 mm
  // off.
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
  // Set first, so the early returns below report an invalid path with no corners.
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
  // Judged by the last polygon of the corridor, which covers an unreachable destination, a search
  // out of nodes and a corridor cut off at kMaxPathPolys alike.
  bool partial = m.polys[static_cast<std::size_t>(count - 1)] != endRef;
  if (partial) {
    // Head for the point of the last reachable polygon nearest the destination.
    m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
  }
  int corners = 0;
  // Pulls the polygon corridor into corner points, three floats each, which is why `straight`
  // holds kMaxPathPolys * 3 values.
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
