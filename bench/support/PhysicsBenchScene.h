#pragma once
// The start of every benchmark that needs a world with physics: process state reset, a fixed seed,
// the shipped content, and a frame loop that steps a physics scene. Benchmarks derive from it and
// build their objects in their own constructor; the destructor tears down in the game's order.
#include <memory>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsScene.h"

namespace Bench {

struct PhysicsBenchScene {
  explicit PhysicsBenchScene(const char* contentRoot);
  ~PhysicsBenchScene();
  PhysicsBenchScene(const PhysicsBenchScene&) = delete;
  PhysicsBenchScene& operator=(const PhysicsBenchScene&) = delete;

  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Engine::PhysicsScene> physics;
  std::unique_ptr<Engine::FrameLoop> loop;
};

// A box collider of `size` metres centred at `at` (static unless a rigid body is added).
Engine::GameObject& Box(const char* name, Engine::Vector3 at, Engine::Vector3 size);

}  // namespace Bench
