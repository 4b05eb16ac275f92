#pragma once
// A navigation mesh over a scene's static walkable surfaces, and the queries bots need: the path
// between two points (as corner points) and the nearest mesh point within a radius. Built once
// when a battle scene loads (or read back from the cache of built meshes). Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Engine::Navigation {

// Triangles of the static scene. Walkable faces must wind counter-clockwise seen from above
// (their normal, (v1 - v0) x (v2 - v0), points up); others are treated as walls and ceilings.
struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// Recast parameters, in metres and degrees. The defaults fit a bot of 0.4 m radius, 1.8 m height.
struct NavBuildSettings {
  float cellSize = 0.15f;       // horizontal voxel size [0.05, 1]
  float cellHeight = 0.1f;      // vertical voxel size [0.05, 1]
  float agentRadius = 0.4f;     // kept clear of walls
  float agentHeight = 1.8f;     // head room needed
  float agentMaxClimb = 0.4f;   // highest step walked over
  float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
  float regionMinSize = 8.0f;   // smallest island kept, in cells (sqrt of area)
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;  // metres
  float edgeMaxError = 1.3f;    // cells
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cells
};

enum class PathStatus {
  PathComplete,  // reaches the destination
  PathPartial,   // ends at the reachable point nearest the destination
  PathInvalid,   // no path (start or end off the mesh)
};

struct NavMeshHit {
  Vector3 position{0.0f};
  float distance = 0.0f;
  bool hit = false;
};

// A straightened path: the start, the turning points, and the end.
struct NavPath {
  std::vector<Vector3> corners;
  PathStatus status = PathStatus::PathInvalid;
  float Length() const;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from triangles; null with `error` set when the geometry gives no walkable surface or
  // the parameters are unusable.
  static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error = nullptr);
  // Reads a mesh serialised by Data(); null when it is not one (wrong magic, version, size).
  static std::unique_ptr<NavMesh> FromData(const std::vector<std::uint8_t>& data, std::string* error = nullptr);
  // Build() through a cache folder: reuses "<cacheDir>/<name>-<hash>.navmesh" when present and
  // sound, else builds and writes it (a cache that cannot be written is only logged).
  static std::unique_ptr<NavMesh> BuildCached(const NavGeometry& geometry, const NavBuildSettings& settings,
                                              const std::filesystem::path& cacheDir, const std::string& name,
                                              bool* fromCache = nullptr, std::string* error = nullptr);
  // The key of the cache: geometry and settings (and the data format) hashed.
  static std::uint64_t Hash(const NavGeometry& geometry, const NavBuildSettings& settings);

  const std::vector<std::uint8_t>& Data() const;
  const NavBuildSettings& Settings() const;
  int PolygonCount() const;
  void Bounds(Vector3& min, Vector3& max) const;

  // The nearest point of the mesh within `maxDistance` metres (straight-line) of `point`.
  bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit* hit) const;
  // The path from `from` to `to`; both ends are first moved to the mesh within `snapDistance`.
  // Returns the path's status (also in path.status). Reuses path.corners' storage.
  PathStatus CalculatePath(Vector3 from, Vector3 to, NavPath& path, float snapDistance = 2.0f) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  NavMesh();
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Navigation
