/*
 * Starts each physics benchmark from the same process state and resets that state again at the
 * end.
 */
#include "support/PhysicsBenchScene.h"

#include "platform/core/Random.h"
#include "platform/physics/Components.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace Bench {

PhysicsBenchScene::PhysicsBenchScene(const char* contentRoot) {
  Engine::ResetRegistry::ResetAll();
  Engine::Random::InitState(1);
  Engine::Resources::SetContentRoot(contentRoot);
  world = std::make_unique<Engine::World>();
  physics = std::make_unique<Engine::PhysicsScene>();
  loop = std::make_unique<Engine::FrameLoop>(*world);
  loop->AddSystem(*physics);
}

PhysicsBenchScene::~PhysicsBenchScene() {
  loop->RemoveSystem(*physics);
  loop.reset();
  // The world goes while the physics scene still exists; reverse declaration order would destroy
  // physics before world.
  world.reset();
  physics.reset();
  Engine::ResetRegistry::ResetAll();
}

Engine::GameObject& Box(const char* name, Engine::Vector3 at, Engine::Vector3 size) {
  Engine::GameObject& box = Engine::GameObject::Create(name);
  box.transform().SetPosition(at);
  auto& collider = box.AddComponent<Engine::BoxCollider>();
  collider.size = size;
  // The size is assigned after the component was added, so the shape is refreshed once the final
  // size is in place.
  collider.RefreshShape();
  return box;
}

}  // namespace Bench
