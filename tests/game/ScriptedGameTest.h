#pragma once
// The base of the tests that play the whole game headless through its menus: a booted game whose
// mouse and keys come from a script, as a player's would, in a data folder of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Node.h"
#include "support/TempDir.h"

namespace Korvex {

class ScriptedGameTest : public ::testing::Test {
 protected:
  // An empty first scene keeps the launch's own (the start screen, which goes on to the menu).
  ScriptedGameTest(std::uint64_t seed, const std::string& firstScene) : app_(Settings(data_, seed, firstScene)) {
    app_.Boot();
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    app_.Loop().AddSystem(Engine::InputSystem::Start(std::move(backend)));
  }
  ~ScriptedGameTest() override {
    app_.Loop().RemoveSystem(Engine::InputSystem::Instance());
    app_.Shutdown();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app_.Step(1.0f / 60.0f);
  }
  // Presses the left button over the middle of a node, and releases it a frame later.
  void ClickAt(const Engine::UI::Node& node) {
    const glm::vec2 centre = node.WorldRect().Center();
    input_->MouseMoveTo({centre.x, centre.y});
    input_->MouseDown(Engine::MouseButton::Left);
    Step();
    input_->MouseUp(Engine::MouseButton::Left);
    Step();
  }

  Testing::TempDir data_;  // before the game, which keeps its save there
  GameApp app_;
  Engine::ScriptedInput* input_ = nullptr;

 private:
  static LaunchSettings Settings(const Testing::TempDir& data, std::uint64_t seed, const std::string& firstScene) {
    LaunchSettings settings = TestLaunchSettings(data.Path(), seed);
    if (!firstScene.empty()) settings.firstScene = firstScene;
    return settings;
  }
};

}  // namespace Korvex
