#pragma once
// A menu scene without the game: the progression fixture's catalogue and saved state, a
// presentation, scripted input and a "MainMenu" scene whose only object is the window manager,
// building the windows the test registered. Tests press the windows' buttons with the mouse, as a
// player would.
#include <memory>
#include <string_view>

#include "menus/BaseWindow.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Controls.h"
#include "progression/ProgressionFixture.h"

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

class MenuFixture : public ProgressionFixture {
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

  // The stack most window tests need: a plain bottom window standing in for the main menu and the
  // real reward pop-ups, which granted rewards show through the window stack.
  static void UsePlainBottomWithRewardPopups() {
    using Source::Scripts::UI::WindowTemplates;
    WindowTemplates::Add<BottomWindow>();
    WindowTemplates::Add<Source::Scripts::UI::RewardPopup>();
    WindowTemplates::SetBottomWindow("Bottom");
    Source::Scripts::UI::InstallRewardPopups();
  }

  // Loads the menu scene with the registered windows and runs a frame. The pop-ups go through the
  // window stack (a simulated restart puts the progression fixture's recording presenter back).
  Source::Scripts::UI::WindowManager& OpenMenu() {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    Source::Scripts::UI::InstallRewardPopups();
    Frames(1);
    return Manager();
  }
  static Source::Scripts::UI::WindowManager& Manager() { return *Source::Scripts::UI::WindowManager::Instance(); }
  static std::string_view TopName() {
    auto* top = Manager().TopWindow();
    return top ? top->Name() : std::string_view{};
  }

  // Presses and releases the mouse over a node, one frame each; false (and nothing pressed) when the
  // node is not in view.
  [[nodiscard]] bool Click(const Engine::UI::Node& node) {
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
