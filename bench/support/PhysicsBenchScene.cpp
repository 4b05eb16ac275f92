#include "support/PhysicsBenchScene.h"

#include "platform/core/Random.h"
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
  world.reset();
  physics.reset();
  Engine::ResetRegistry::ResetAll();
}

}  // namespace Bench
