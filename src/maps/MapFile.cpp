/*
 * Turns a map's JSON into MapData and reports the first wrong field by its path. Data passes from
 * LoadMap through LoadMapFile, ParseMapText and ParseMap to ReadMap, whose helpers throw
 * FieldError; ParseMap catches it, so callers get a MapLoadResult with either a map or an error.
 * The readers take a JSON value together with its path, which serves the messages. The name tables
 * for teams, behaviours and tiers serve both reading and ToString.
 */
#include "maps/MapFile.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/FileRead.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"

namespace Source::Scripts::Maps {
namespace {

using nlohmann::json;

// Thrown inside the reader only; ParseMap turns it into the result's error.
struct FieldError : std::runtime_error {
  FieldError(const std::string& field, const std::string& what) : std::runtime_error(field + ": " + what) {}
};

// An empty path stands for the top level, so Join("", "name") is "name", while
// Join(Index("geometry", 3), "size") is "geometry[3].size".
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Gives a reference into the document, so object must outlive it. A key present with null passes
// here and is left for the typed reader to refuse.
const json& Require(const json& object, const std::string& path, const char* key) {
  if (!object.is_object()) throw FieldError(path, "expected an object");
  auto it = object.find(key);
  if (it == object.end()) throw FieldError(Join(path, key), "missing");
  return *it;
}

// Checked as a double before narrowing. The limit of 1e5 either side also bounds the rounding:
// near 100000 neighbouring floats are about 0.008 apart.
float Number(const json& v, const std::string& path) {
  if (!v.is_number()) throw FieldError(path, "expected a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e5) throw FieldError(path, "number out of range");
  return static_cast<float>(d);
}

// Tests the value after narrowing, so a number like 1e-60, which becomes 0 as a float, is refused.
float Positive(const json& v, const std::string& path) {
  const float f = Number(v, path);
  if (!(f > 0.0f)) throw FieldError(path, "must be greater than 0");
  return f;
}

// Both ends are allowed. 3.0 is refused because the parser holds it as a floating-point number.
// The value is compared as long long, so 4294967297 is refused as too large instead of being cut
// to 1.
int Integer(const json& v, const std::string& path, int min, int max) {
  if (!v.is_number_integer()) throw FieldError(path, "expected a whole number");
  const long long i = v.get<long long>();
  if (i < min || i > max) {
    throw FieldError(path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return static_cast<int>(i);
}

Vector3 Vec(const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 3) throw FieldError(path, "expected [x, y, z]");
  return {Number(v[0], Index(path, 0)), Number(v[1], Index(path, 1)), Number(v[2], Index(path, 2))};
}

// Only a missing key yields the fallback; a key with a wrong value, null included, is an error.
float OptionalNumber(const json& object, const std::string& path, const char* key, float fallback) {
  auto it = object.find(key);
  return it == object.end() ? fallback : Number(*it, Join(path, key));
}

const json& Array(const json& v, const std::string& path, bool allowEmpty) {
  if (!v.is_array()) throw FieldError(path, "expected a list");
  if (!allowEmpty && v.empty()) throw FieldError(path, "must not be empty");
  return v;
}

// Matches the whole name with its case, so "Box" fails against "box". On failure the message lists
// the table, for example "(one of box, ramp, cylinder, stairs)".
template <class E, std::size_t N>
E Enum(const json& v, const std::string& path, const std::pair<const char*, E> (&names)[N]) {
  if (!v.is_string()) throw FieldError(path, "expected a name");
  const std::string s = v.get<std::string>();
  for (const auto& [name, value] : names) {
    if (s == name) return value;
  }
  std::string allowed;
  for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
  throw FieldError(path, "unknown value \"" + s + "\" (one of " + allowed + ")");
}

// ToString searches this table too, so a spelling changed here changes both what files may say and
// what is printed.
constexpr std::pair<const char*, PointTeam> kTeams[] = {
    {"None", PointTeam::None}, {"Team1", PointTeam::Team1}, {"Team2", PointTeam::Team2}};
constexpr std::pair<const char*, BehaviourType> kBehaviours[] = {
    {"Aggressive", BehaviourType::Aggressive},
    {"PassiveAggressive", BehaviourType::PassiveAggressive},
    {"Patrol", BehaviourType::Patrol}};
constexpr std::pair<const char*, TierType> kTiers[] = {{"AssaultOne", TierType::AssaultOne},
                                                       {"AssaultTwo", TierType::AssaultTwo},
                                                       {"ShotgunOne", TierType::ShotgunOne},
                                                       {"SniperOne", TierType::SniperOne}};
constexpr std::pair<const char*, PrimitiveKind> kKinds[] = {{"box", PrimitiveKind::Box},
                                                            {"ramp", PrimitiveKind::Ramp},
                                                            {"cylinder", PrimitiveKind::Cylinder},
                                                            {"stairs", PrimitiveKind::Stairs}};

Vector3 PositiveSize(const json& v, const std::string& path) {
  const Vector3 s = Vec(v, path);
  if (!(s.x > 0 && s.y > 0 && s.z > 0)) throw FieldError(path, "every size must be greater than 0");
  return s;
}

// The kind is read first because it decides which fields are required: a cylinder needs radius and
// height, the others size, and stairs also steps. Members the kind does not use keep their
// defaults, and such keys in the file are ignored. materials must already be filled, as the name
// is looked up in it.
Primitive ReadPrimitive(const json& j, const std::string& path, const std::map<std::string, Material>& materials) {
  Primitive p;
  p.kind = Enum(Require(j, path, "type"), Join(path, "type"), kKinds);
  p.position = Vec(Require(j, path, "position"), Join(path, "position"));
  p.rotationY = OptionalNumber(j, path, "rotationY", 0.0f);
  if (p.kind == PrimitiveKind::Cylinder) {
    p.radius = Positive(Require(j, path, "radius"), Join(path, "radius"));
    p.height = Positive(Require(j, path, "height"), Join(path, "height"));
  } else {
    p.size = PositiveSize(Require(j, path, "size"), Join(path, "size"));
  }
  if (p.kind == PrimitiveKind::Stairs) p.steps = Integer(Require(j, path, "steps"), Join(path, "steps"), 1, 100);
  const json& material = Require(j, path, "material");
  if (!material.is_string()) throw FieldError(Join(path, "material"), "expected a material name");
  p.material = material.get<std::string>();
  if (!materials.count(p.material)) throw FieldError(Join(path, "material"), "unknown material \"" + p.material + "\"");
  return p;
}

SpawnPointData ReadPoint(const json& j, const std::string& path) {
  SpawnPointData p;
  p.position = Vec(Require(j, path, "position"), Join(path, "position"));
  p.rotationY = OptionalNumber(j, path, "rotationY", 0.0f);
  return p;
}

// An empty list is an error here; the larger minimum counts are left to CheckMap.
std::vector<SpawnPointData> ReadPoints(const json& j, const std::string& path) {
  std::vector<SpawnPointData> points;
  const json& list = Array(j, path, false);
  for (std::size_t i = 0; i < list.size(); ++i) points.push_back(ReadPoint(list[i], Index(path, i)));
  return points;
}

// JSON keys are text, so the number is parsed from it. used must cover the whole key: "12a" stops
// after 2 of 3 characters and is refused, and "abc" makes stoi throw, which leaves used at 0
// against a length of 3.
int MissionNumber(const std::string& key, const std::string& path) {
  std::size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(key, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != key.size() || n < 0 || n > 999) throw FieldError(Join(path, key), "key must be a mission number 0..999");
  return n;
}

// threshold tells which list the entry came from. For a start point the threshold key is not read
// and the member stays 0.
MissionSpawnPointData ReadMissionPoint(const json& j, const std::string& path, bool threshold) {
  MissionSpawnPointData p;
  p.point = ReadPoint(j, path);
  p.behaviourType = Enum(Require(j, path, "behaviourType"), Join(path, "behaviourType"), kBehaviours);
  p.tierType = Enum(Require(j, path, "tierType"), Join(path, "tierType"), kTiers);
  p.tierNumber = Integer(Require(j, path, "tierNumber"), Join(path, "tierNumber"), 0, 100);
  p.isThreshold = threshold;
  if (threshold) p.threshold = Integer(Require(j, path, "threshold"), Join(path, "threshold"), 1, 100);
  return p;
}

void ReadSpawnPoints(const json& j, MapData& map) {
  const std::string path = "spawnPoints";
  map.teamOnePoints = ReadPoints(Require(j, path, "teamOnePoints"), Join(path, "teamOnePoints"));
  map.teamTwoPoints = ReadPoints(Require(j, path, "teamTwoPoints"), Join(path, "teamTwoPoints"));
  map.commonPoints = ReadPoints(Require(j, path, "commonPoints"), Join(path, "commonPoints"));
  const std::string mp = Join(path, "missionPlayerPoints");
  const json& missions = Require(j, path, "missionPlayerPoints");
  if (!missions.is_object()) throw FieldError(mp, "expected an object keyed by mission number");
  for (const auto& [key, value] : missions.items()) map.missionPlayerPoints[MissionNumber(key, mp)] = ReadPoint(value, Join(mp, key));
}

// Both lists go into one vector, start points first, which is the order MissionContainerData
// promises. startPoints must have at least one entry; thresholdPoints may be absent or empty.
void ReadContainers(const json& j, MapData& map) {
  const std::string path = "missionSpawnPointsContainers";
  if (!j.is_object()) throw FieldError(path, "expected an object keyed by mission number");
  for (const auto& [key, value] : j.items()) {
    const int number = MissionNumber(key, path);
    const std::string cp = Join(path, key);
    MissionContainerData container;
    const json& starts = Array(Require(value, cp, "startPoints"), Join(cp, "startPoints"), false);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      container.spawnPoints.push_back(ReadMissionPoint(starts[i], Index(Join(cp, "startPoints"), i), false));
    }
    // value is known to be an object here, because Require above has refused anything else.
    auto later = value.find("thresholdPoints");
    if (later != value.end()) {
      const json& list = Array(*later, Join(cp, "thresholdPoints"), true);
      for (std::size_t i = 0; i < list.size(); ++i) {
        container.spawnPoints.push_back(ReadMissionPoint(list[i], Index(Join(cp, "thresholdPoints"), i), true));
      }
    }
    map.missionContainers[number] = std::move(container);
  }
}

void ReadWays(const json& j, MapData& map) {
  const std::string path = "waypoints";
  const json& list = Array(j, path, false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string wp = Index(path, i);
    WayData way;
    way.team = Enum(Require(list[i], wp, "team"), Join(wp, "team"), kTeams);
    const json& points = Array(Require(list[i], wp, "points"), Join(wp, "points"), false);
    if (points.size() < 2) throw FieldError(Join(wp, "points"), "a route needs at least 2 points");
    for (std::size_t k = 0; k < points.size(); ++k) way.points.push_back(Vec(points[k], Index(Join(wp, "points"), k)));
    map.ways.push_back(std::move(way));
  }
}

// Each missing key keeps the default from Environment. The contains checks are needed because
// operator[] on a const json must not be used with an absent key.
void ReadEnvironment(const json& j, MapData& map) {
  const std::string path = "environment";
  if (!j.is_object()) throw FieldError(path, "expected an object");
  Environment& e = map.environment;
  if (j.contains("skyColor")) e.skyColor = Vec(j["skyColor"], Join(path, "skyColor"));
  if (j.contains("fogColor")) e.fogColor = Vec(j["fogColor"], Join(path, "fogColor"));
  if (j.contains("ambient")) e.ambient = Vec(j["ambient"], Join(path, "ambient"));
  if (j.contains("lightDirection")) e.lightDirection = Vec(j["lightDirection"], Join(path, "lightDirection"));
  e.fogDensity = OptionalNumber(j, path, "fogDensity", e.fogDensity);
  if (e.fogDensity < 0.0f) throw FieldError(Join(path, "fogDensity"), "must not be negative");
  // Tested even when the key is absent; the default is about 1.12 long and passes. The length need
  // not be 1, only large enough for the vector to have a usable direction.
  if (glm::length(e.lightDirection) < 1e-3f) throw FieldError(Join(path, "lightDirection"), "must not be zero");
}

// Materials must be in the map before geometry is read, since ReadPrimitive refuses names it
// cannot find there. environment is the one top-level key that may be left out.
void ReadMap(const json& j, MapData& map) {
  if (!j.is_object()) throw FieldError("(top)", "expected an object");
  const json& name = Require(j, "", "name");
  if (!name.is_string() || name.get<std::string>().empty()) throw FieldError("name", "expected the scene name");
  map.name = name.get<std::string>();

  const json& materials = Require(j, "", "materials");
  if (!materials.is_object() || materials.empty()) throw FieldError("materials", "expected named materials");
  for (const auto& [key, value] : materials.items()) {
    Material m;
    const std::string mp = Join("materials", key);
    m.color = Vec(Require(value, mp, "color"), Join(mp, "color"));
    // A channel of exactly 0 or 1 passes; 1.01, or a 0..255 value such as 128, is refused.
    if (glm::any(glm::lessThan(m.color, Vector3(0.0f))) || glm::any(glm::greaterThan(m.color, Vector3(1.0f)))) {
      throw FieldError(Join(mp, "color"), "each channel must be within 0..1");
    }
    map.materials[key] = m;
  }
  const json& geometry = Array(Require(j, "", "geometry"), "geometry", false);
  for (std::size_t i = 0; i < geometry.size(); ++i) {
    map.geometry.push_back(ReadPrimitive(geometry[i], Index("geometry", i), map.materials));
  }
  ReadSpawnPoints(Require(j, "", "spawnPoints"), map);
  ReadContainers(Require(j, "", "missionSpawnPointsContainers"), map);
  ReadWays(Require(j, "", "waypoints"), map);
  const json& world = Require(j, "", "worldMapData");
  map.worldMap.position = Vec(Require(world, "worldMapData", "position"), "worldMapData.position");
  const json& size = Require(world, "worldMapData", "size");
  if (!size.is_array() || size.size() != 2) throw FieldError("worldMapData.size", "expected [x, y]");
  map.worldMap.sizeX = Positive(size[0], "worldMapData.size[0]");
  map.worldMap.sizeY = Positive(size[1], "worldMapData.size[1]");
  if (j.contains("environment")) ReadEnvironment(j["environment"], map);
}

}  // namespace

// The map is filled in a local and moved into the result only after ReadMap returns, so a failed
// read never hands out a half-filled map. Exceptions of the JSON library itself become the same
// kind of error text.
MapLoadResult ParseMap(const json& j, const std::string& sourceName) {
  MapLoadResult result;
  MapData map;
  map.sourceFile = sourceName;
  try {
    ReadMap(j, map);
  } catch (const FieldError& e) {
    result.error = sourceName + ": " + e.what();
    return result;
  } catch (const json::exception& e) {
    result.error = sourceName + ": " + e.what();
    return result;
  }
  result.map = std::move(map);
  return result;
}

MapLoadResult ParseMapText(const std::string& text, const std::string& sourceName) {
  std::string error;
  const std::optional<json> j = Engine::Json::Parse(text, &error);
  if (!j) {
    MapLoadResult result;
    result.error = sourceName + ": not valid JSON (" + error + ")";
    return result;
  }
  return ParseMap(*j, sourceName);
}

MapLoadResult LoadMapFile(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = Engine::ReadWholeFile(file, Engine::Resources::kMaxAssetBytes, &error);
  if (!text) {
    MapLoadResult result;
    result.error = file.string() + ": " + error;
    return result;
  }
  return ParseMapText(*text, file.string());
}

// A file whose name field differs from its own name is refused, so a copied file must be renamed
// inside as well. The comparison heeds case, even where the file system does not. The error text
// is built before the reset, as it reads from the map.
MapLoadResult LoadMap(const std::filesystem::path& contentRoot, const std::string& name) {
  MapLoadResult result = LoadMapFile(contentRoot / "Maps" / (name + ".json"));
  if (result.map && result.map->name != name) {
    result.error = result.map->sourceFile + ": name: \"" + result.map->name + "\" does not match the file name";
    result.map.reset();
  }
  return result;
}

// CheckAllMaps walks this list, so a map file not named here is left out of that check. The
// reference stays valid, as the list is built once and kept.
const std::vector<std::string>& ShippedMapNames() {
  static const std::vector<std::string> names = {"Warehouse", "Town", "Outpost", "Complex"};
  return names;
}

// Gives a pointer to a string literal, so the caller frees nothing; a value outside the table,
// such as one cast from a number, gives "?".
const char* ToString(PointTeam team) {
  for (const auto& [name, value] : kTeams) {
    if (value == team) return name;
  }
  return "?";
}
const char* ToString(BehaviourType type) {
  for (const auto& [name, value] : kBehaviours) {
    if (value == type) return name;
  }
  return "?";
}
const char* ToString(TierType type) {
  for (const auto& [name, value] : kTiers) {
    if (value == type) return name;
  }
  return "?";
}

}  // namespace Source::Scripts::Maps
