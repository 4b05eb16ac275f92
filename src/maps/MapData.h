#pragma once
// A battle map as read from content/Maps/<RealSceneName>.json: static geometry built from
// primitives, the spawn points of every kind, patrol routes per team, mission spawn containers
// per mission number and the world-map rectangle of the minimap. Units: metres, degrees.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Source::Scripts::Maps {

using Engine::Vector3;

// Same numbering as the game's Team, BotBehaviourType and BotTierType.
enum class PointTeam { None = 0, Team1 = 1, Team2 = 2 };
enum class BehaviourType { Aggressive = 0, PassiveAggressive = 1, Patrol = 2 };
enum class TierType { AssaultOne = 0, AssaultTwo = 1, ShotgunOne = 2, SniperOne = 3 };

enum class PrimitiveKind { Box, Ramp, Cylinder, Stairs };

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Box;
  // Box, Cylinder: the centre. Ramp, Stairs: the centre of the bottom face.
  Vector3 position{0.0f};
  // Box: full size (x, y, z). Ramp, Stairs: width (x), rise (y), run (z); they climb toward +Z.
  Vector3 size{1.0f};
  float radius = 0.5f;     // Cylinder
  float height = 1.0f;     // Cylinder
  int steps = 1;           // Stairs
  float rotationY = 0.0f;  // degrees about +Y
  std::string material;
};

struct Material {
  Vector3 color{0.7f};  // linear RGB, each 0..1
};

struct SpawnPointData {
  Vector3 position{0.0f};  // feet, on the ground
  float rotationY = 0.0f;  // facing, degrees about +Y (0 looks along +Z)
};

struct MissionSpawnPointData {
  SpawnPointData point;
  BehaviourType behaviourType = BehaviourType::Aggressive;
  TierType tierType = TierType::AssaultOne;
  int tierNumber = 0;
  bool isThreshold = false;  // a LessThanSpawnPoint; otherwise a StartSpawnPoint
  int threshold = 0;         // LessThanSpawnPoint: fires when fewer bots than this are alive
};

struct MissionContainerData {
  std::vector<MissionSpawnPointData> spawnPoints;  // start points first, then threshold points
};

struct WayData {
  PointTeam team = PointTeam::None;
  std::vector<Vector3> points;  // walking order
};

struct WorldMapRect {
  Vector3 position{0.0f};  // world point at the minimap content's pivot
  float sizeX = 1.0f;      // world extent along X shown by the content width
  float sizeY = 1.0f;      // world extent along Z shown by the content height
};

struct Environment {
  Vector3 skyColor{0.55f, 0.7f, 0.9f};
  Vector3 fogColor{0.6f, 0.7f, 0.8f};
  float fogDensity = 0.01f;
  Vector3 lightDirection{-0.4f, -1.0f, -0.3f};  // towards which the sunlight travels
  Vector3 ambient{0.35f};
};

struct MapData {
  std::string name;  // the RealSceneName
  std::string sourceFile;
  std::map<std::string, Material> materials;
  std::vector<Primitive> geometry;
  std::vector<SpawnPointData> teamOnePoints;
  std::vector<SpawnPointData> teamTwoPoints;
  std::vector<SpawnPointData> commonPoints;
  std::map<int, SpawnPointData> missionPlayerPoints;         // by mission number
  std::map<int, MissionContainerData> missionContainers;     // by mission number
  std::vector<WayData> ways;
  WorldMapRect worldMap;
  Environment environment;
};

}  // namespace Source::Scripts::Maps
