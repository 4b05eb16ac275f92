// The whole game headless, driven by scripted pointer input as a player's mouse would drive it:
// the menu's UI exists without a window, and pressing a map's button loads that map.
#include <gtest/gtest.h>

#include <memory>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Node.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

TEST(HeadlessMenuTest, PressingAMapButtonWithTheMouseLoadsThatMap) {
  Testing::TempDir data;
  LaunchSettings settings = TestLaunchSettings(data.Path(), 7);
  settings.firstScene = "MainMenu";
  GameApp app(settings);
  app.Boot();
  auto backend = std::make_unique<Engine::ScriptedInput>();
  Engine::ScriptedInput& input = *backend;
  app.Loop().AddSystem(Engine::InputSystem::Start(std::move(backend)));
  app.Step(1.0f / 60.0f);  // lays the menu out

  const Engine::UI::Node* town = app.Presentation().Layer(Engine::UiLayer::Windows).Find("Town");
  ASSERT_NE(town, nullptr);
  ASSERT_TRUE(town->ActiveInHierarchy());
  // No window: the canvas keeps its reference size, so canvas units are input pixels.
  const glm::vec2 centre = town->WorldRect().Center();
  input.MouseMoveTo({centre.x, centre.y});
  input.MouseDown(Engine::MouseButton::Left);
  app.Step(1.0f / 60.0f);
  input.MouseUp(Engine::MouseButton::Left);
  app.Step(1.0f / 60.0f);  // the click asks for the scene; it loads at the end of the frame

  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Town");
  app.Step(1.0f / 60.0f);
  EXPECT_FALSE(town->ActiveInHierarchy()) << "the menu panel hides outside the menu";
  app.Loop().RemoveSystem(Engine::InputSystem::Instance());
  app.Shutdown();
}

}  // namespace
}  // namespace Korvex
