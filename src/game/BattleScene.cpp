#include "game/BattleScene.h"

#include <memory>

#include "bots/Waypoints.h"
#include "game/BattleMatch.h"
#include "game/EffectTemplates.h"
#include "game/ShootingRange.h"
#include "weapons/WeaponTemplates.h"
#include "maps/MapFile.h"
#include "maps/MapGeometry.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scenes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "startup/Consts.h"

namespace Korvex {
namespace {

using Source::Scripts::Maps::MapData;
using Source::Scripts::Maps::Primitive;
using Source::Scripts::Maps::PrimitiveKind;

// The services of the battle scene being shown. They outlive the scene's objects (colliders and
// agents point into them) and are released once those are gone.
struct BattleServices {
  std::unique_ptr<MapData> map;
  std::unique_ptr<Engine::PhysicsScene> physics;
  std::unique_ptr<Engine::NavigationScene> navigation;
  Engine::FrameLoop* loop = nullptr;
  Engine::Subscription unloaded;
  bool viewing = false;

  void Release() {
    // At shutdown the frame loop is destroyed before the services are reset: only a loop that is
    // still running still holds the physics step.
    if (physics && loop && Engine::FrameLoop::Current() == loop) loop->RemoveSystem(*physics);
    navigation.reset();
    physics.reset();
    map.reset();
    loop = nullptr;
  }
  ~BattleServices() { Release(); }
};

Engine::StaticState<BattleServices> g_battle("BattleScene");

glm::vec4 ColorOf(const MapData& map, const std::string& material) {
  auto it = map.materials.find(material);
  const Engine::Vector3 c = it != map.materials.end() ? it->second.color : Engine::Vector3(0.7f);
  return {c, 1.0f};
}

// The visible mesh of a primitive; meshes are centred on their origin.
Engine::Render::MeshPtr MeshOf(const Primitive& p) {
  namespace Mesh = Engine::Render::Primitives;
  switch (p.kind) {
    case PrimitiveKind::Ramp: return Mesh::Ramp(p.size);
    case PrimitiveKind::Cylinder: return Mesh::Cylinder(p.radius, p.height, 24);
    case PrimitiveKind::Box:
    case PrimitiveKind::Stairs: break;  // stairs arrive expanded into boxes
  }
  return Mesh::Box(p.size);
}

// Ramps are placed by the centre of their bottom face, everything else by its centre.
Engine::Vector3 MeshCentre(const Primitive& p) {
  return p.kind == PrimitiveKind::Ramp ? p.position + Engine::Vector3(0.0f, p.size.y * 0.5f, 0.0f) : p.position;
}

void BuildVisuals(const MapData& map, Engine::Transform& root) {
  for (const Primitive& source : map.geometry) {
    for (const Primitive& p : Source::Scripts::Maps::ExpandPrimitive(source)) {
      Engine::GameObject& go = Engine::GameObject::Create("Geometry", &root);
      go.transform().SetPositionAndRotation(MeshCentre(p), Engine::Euler(0.0f, p.rotationY, 0.0f));
      Engine::Render::Material material;
      material.color = ColorOf(map, p.material);
      go.AddComponent<Engine::Render::MeshRenderer>(MeshOf(p), material);
    }
  }
}

void BuildLook(const MapData& map) {
  auto& look = Engine::GameObject::Create("Environment").AddComponent<SceneLook>();
  const auto& env = map.environment;
  look.lighting.sun.direction = env.lightDirection;
  look.lighting.ambient = env.ambient;
  look.lighting.fogColor = env.fogColor;
  look.lighting.fog = env.fogDensity > 0.0f;
  // Exponential density to the linear band the renderer draws: most of the fog by 3 / density.
  look.lighting.fogStart = env.fogDensity > 0.0f ? 0.25f / env.fogDensity : 1e6f;
  look.lighting.fogEnd = env.fogDensity > 0.0f ? 3.0f / env.fogDensity : 2e6f;
  look.clearColor = {env.skyColor, 1.0f};
}

}  // namespace

void LoadBattleScene(const std::string& name) {
  const auto loaded = Source::Scripts::Maps::LoadMap(Engine::Resources::ContentRoot(), name);
  if (!loaded.map) {
    FDebug::LogError("[BattleScene] " + loaded.error + "; back to the menu");
    Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
    return;
  }
  BuildBattleScene(*loaded.map);
  if (!g_battle->viewing) StartBattleMatch(*CurrentMap());
}

void BuildBattleScene(const MapData& map) {
  BattleServices& s = *g_battle;
  // Copied before the old services go: `map` may be the map being replaced (a rebuild).
  auto copy = std::make_unique<MapData>(map);
  s.Release();
  s.map = std::move(copy);
  s.loop = Engine::FrameLoop::Current();
  s.physics = std::make_unique<Engine::PhysicsScene>();
  if (s.loop) s.loop->AddSystem(*s.physics);
  Source::Scripts::Maps::AddColliders(*s.map, s.physics->World());
  std::string error;
  bool fromCache = false;
  auto mesh = Source::Scripts::Maps::BuildNavMesh(*s.map, Engine::Device::DataDir() / "navcache", &fromCache, &error);
  if (mesh) {
    s.navigation = std::make_unique<Engine::NavigationScene>(std::move(mesh));
  } else {
    FDebug::LogError("[BattleScene] " + s.map->name + ": no navigation mesh: " + error);
  }
  Engine::GameObject& root = Engine::GameObject::Create(s.map->name);
  BuildVisuals(*s.map, root.transform());
  BuildLook(*s.map);
  Engine::GameObject::Create("Waypoints").AddComponent<Source::Scripts::AI::Waypoints>().SetWays(*s.map);
  s.unloaded = Engine::SceneManager::SceneUnloaded().Subscribe([](const std::string&) { g_battle->Release(); });
  FDebug::Log("[BattleScene] {0} built ({1} primitives, navigation {2})", s.map->name, s.map->geometry.size(),
              fromCache ? "from cache" : "built");
}

const MapData* CurrentMap() { return g_battle.Exists() ? g_battle->map.get() : nullptr; }

void SetMapViewing(bool viewing) { g_battle->viewing = viewing; }
bool IsMapViewing() { return g_battle.Exists() && g_battle->viewing; }

std::vector<std::string> RegisterBattleScenes() {
  const std::vector<std::string>& names = Source::Scripts::Maps::ShippedMapNames();
  for (const std::string& name : names) Engine::SceneManager::Register(name, [name] { LoadBattleScene(name); });
  RegisterShootingRange();
  RegisterEffectTemplates();
  Weapons::RegisterTemplates();
  return names;
}

}  // namespace Korvex
