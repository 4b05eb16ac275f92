#pragma once
// The engine a menu benchmark runs on: process state reset, the shipped content, a world and frame
// loop, and the presentation with the shipped fonts at a given screen size. The caller registers its
// windows and scenes; an "Empty" scene is registered here, and leaving for it at the end frees the
// windows before the presentation goes.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/presentation/Presentation.h"

namespace Bench {

struct MenuBenchWorld {
  explicit MenuBenchWorld(glm::vec2 screenSize);
  ~MenuBenchWorld();
  MenuBenchWorld(const MenuBenchWorld&) = delete;
  MenuBenchWorld& operator=(const MenuBenchWorld&) = delete;

  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Engine::FrameLoop> loop;
  std::unique_ptr<Engine::Presentation> presentation;
};

}  // namespace Bench
