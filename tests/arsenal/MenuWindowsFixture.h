#pragma once
// The progression fixture in a menu scene: a presentation with scripted input, the window manager
// building the windows a test registers over a plain bottom window, and the real reward pop-ups.
// Tests press the windows' buttons with the mouse, as a player would.
#include <memory>
#include <string_view>

#include "menus/BaseWindow.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "progression/ProgressionFixture.h"

namespace Testing {

// Stands in for the main menu at the bottom of the stack.
class MenuBottomWindow final : public Source::Scripts::UI::BaseWindow {
 public:
  std::string_view Name() const override { return "MenuBottom"; }

 protected:
  void Build(Engine::UI::Node&) override {}
};

class MenuWindowsFixture : public ProgressionFixture {
 protected:
  MenuWindowsFixture() {
    loop_->AddSystem(*presentation_);
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    loop_->AddSystem(Engine::InputSystem::Start(std::move(backend)));
    Engine::SceneManager::Register("MainMenu", [] {
      Engine::GameObject::Create("WindowManager").AddComponent<Source::Scripts::UI::WindowManager>();
    });
    using Source::Scripts::UI::WindowTemplates;
    WindowTemplates::Add<MenuBottomWindow>();
    WindowTemplates::Add<Source::Scripts::UI::RewardPopup>();
    WindowTemplates::SetBottomWindow("MenuBottom");
  }
  ~MenuWindowsFixture() override {
    loop_->RemoveSystem(Engine::InputSystem::Instance());
    loop_->RemoveSystem(*presentation_);
    world_.reset();  // the windows leave the canvas while it is still there
  }

  // Loads the menu scene with the registered windows, the pop-ups going through the window stack.
  Source::Scripts::UI::WindowManager& OpenMenu() {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    Source::Scripts::UI::InstallRewardPopups();
    Frames(1);
    return *Source::Scripts::UI::WindowManager::Instance();
  }
  static Source::Scripts::UI::WindowManager& Manager() { return *Source::Scripts::UI::WindowManager::Instance(); }
  static std::string_view TopName() {
    auto* top = Manager().TopWindow();
    return top ? top->Name() : std::string_view{};
  }

  // Presses and releases the mouse over a node, one frame each; false (and nothing pressed) when the
  // node is not in view.
  bool Click(const Engine::UI::Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const glm::vec2 centre = node.WorldRect().Center();
    // Headless, canvas units are input pixels, both from the bottom-left.
    input_->MouseMoveTo({centre.x, centre.y});
    input_->MouseDown(Engine::MouseButton::Left);
    Frames(1);
    input_->MouseUp(Engine::MouseButton::Left);
    Frames(1);
    return true;
  }
  // Closes the reward pop-up on top with its button.
  bool ClosePopup() {
    auto* popup = dynamic_cast<Source::Scripts::UI::RewardPopup*>(Manager().TopWindow());
    if (!popup) return false;
    const bool clicked = Click(popup->CloseButton());
    Frames(1);
    return clicked;
  }

  std::unique_ptr<Engine::Presentation> presentation_ = std::make_unique<Engine::Presentation>();
  Engine::ScriptedInput* input_ = nullptr;
};

}  // namespace Testing
