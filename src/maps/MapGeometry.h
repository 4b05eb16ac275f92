#pragma once
// The static geometry of a map: primitives turned into triangles (for the navigation mesh and
// for drawing) and into static colliders of a physics world.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maps/MapData.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

namespace Source::Scripts::Maps {

// Triangles facing outward (counter-clockwise seen from outside), so tops face up.
struct MapTriangles {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> triangleMaterial;  // per triangle: index into `materialNames`
  std::vector<std::string> materialNames;
};

// Stairs become one box per step; other primitives are returned as they are.
std::vector<Primitive> ExpandPrimitive(const Primitive& primitive);
MapTriangles BuildTriangles(const MapData& map);
Engine::Navigation::NavGeometry NavGeometryOf(const MapTriangles& triangles);

// Adds the map's static geometry to `world` on the "Default" layer, in two forms: one triangle-mesh
// body (its triangles in one tree) that queries and the character capsule find, and the convex
// bodies of AddPrimitiveColliders that simulated bodies meet. Rays are about twice as fast on the
// mesh; a falling ragdoll's boxes meet boxes for a small part of what they pay against triangles,
// and settle on them sooner (a box on a box gets its whole contact at once). Returns the mesh body
// (none when the map has no geometry).
Engine::Physics::BodyId AddColliders(const MapData& map, Engine::Physics::PhysicsWorld& world);
// The same solids as one convex body per (expanded) primitive: a box for a box, a hull for other
// shapes. Rays that start outside the geometry hit them where they hit the mesh.
std::vector<Engine::Physics::BodyId> AddPrimitiveColliders(
    const MapData& map, Engine::Physics::PhysicsWorld& world,
    Engine::Physics::BodyRole role = Engine::Physics::BodyRole::QueriesAndSimulation);

// The agent a bot is: 0.4 m radius, 1.8 m tall, steps of 0.4 m, slopes up to 45 degrees.
Engine::Navigation::NavBuildSettings BotNavSettings();
// Builds the map's navigation mesh, through `cacheDir` when it is not empty.
std::unique_ptr<Engine::Navigation::NavMesh> BuildNavMesh(const MapData& map, const std::filesystem::path& cacheDir,
                                                          bool* fromCache = nullptr, std::string* error = nullptr);

}  // namespace Source::Scripts::Maps
