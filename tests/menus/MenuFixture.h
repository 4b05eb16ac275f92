#pragma once
// A menu scene without the game: a presentation, scripted input and a "MainMenu" scene whose only
// object is the window manager, building the windows the test registered.
#include <memory>
#include <string_view>

#include "menus/BaseWindow.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Controls.h"
#include "support/EngineFixture.h"

namespace Testing {

// A full-screen window with one button, named by its type parameter.
template <int N>
class PlainWindow final : public Source::Scripts::UI::BaseWindow {
 public:
  std::string_view Name() const override { return kNames[N]; }
  Engine::UI::Button* button = nullptr;
  int shows = 0;
  int hides = 0;

 protected:
  static constexpr std::string_view kNames[] = {"Bottom", "First", "Second"};
  void Build(Engine::UI::Node& content) override {
    button = &content.AddChild<Engine::UI::Button>("Button");
    button->rect = Engine::UI::RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {300, 100});
  }
  void OnShow(const std::any&) override { ++shows; }
  void OnHide() override { ++hides; }
};
using BottomWindow = PlainWindow<0>;
using FirstWindow = PlainWindow<1>;
using SecondWindow = PlainWindow<2>;

class MenuFixture : public EngineFixture {
 protected:
  MenuFixture() {
    loop_->AddSystem(*presentation_);
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    loop_->AddSystem(Engine::InputSystem::Start(std::move(backend)));
    Engine::SceneManager::Register("MainMenu", [] { Engine::GameObject::Create("WindowManager").AddComponent<Source::Scripts::UI::WindowManager>(); });
  }
  ~MenuFixture() override {
    loop_->RemoveSystem(Engine::InputSystem::Instance());
    loop_->RemoveSystem(*presentation_);
    world_.reset();  // the windows leave the canvas while it is still there
  }

  // Loads the menu scene with the registered windows and runs a frame.
  Source::Scripts::UI::WindowManager& OpenMenu() {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    Frames(1);
    return *Source::Scripts::UI::WindowManager::Instance();
  }

  // Presses and releases the mouse over a node, one frame each.
  void Click(const Engine::UI::Node& node) {
    const glm::vec2 centre = node.WorldRect().Center();
    // Headless, canvas units are input pixels, both from the bottom-left.
    input_->MouseMoveTo({centre.x, centre.y});
    input_->MouseDown(Engine::MouseButton::Left);
    Frames(1);
    input_->MouseUp(Engine::MouseButton::Left);
    Frames(1);
  }

  void PressBack() {
    input_->KeyDown(Engine::KeyCode::Escape);
    Frames(1);
    input_->KeyUp(Engine::KeyCode::Escape);
    Frames(1);
  }

  std::unique_ptr<Engine::Presentation> presentation_ = std::make_unique<Engine::Presentation>();
  Engine::ScriptedInput* input_ = nullptr;
};

}  // namespace Testing
