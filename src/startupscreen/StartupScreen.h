#pragma once
// The visible start screen. The startup components (view, bar, update popup) keep their labels
// and slider as plain state; the game builds this screen on its canvas's window layer and calls
// Sync() each frame before the canvas is laid out. The components are looked up when the screen
// is built and when a scene has loaded, never per frame.
#include <type_traits>  // before Ref.h, which uses std::is_convertible_v without including it

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "startup/StartupView.h"

namespace Source::Scripts::Startup {

class StartupScreen {
 public:
  // Builds the screen's nodes as children of `parent` (a canvas or one of its layers, which must
  // outlive this object).
  explicit StartupScreen(Engine::UI::Node& parent);
  ~StartupScreen();
  StartupScreen(const StartupScreen&) = delete;
  StartupScreen& operator=(const StartupScreen&) = delete;

  // Copies the state of the start scene's StartupView, StartupBar and UpdatePopup into the nodes.
  // Without them (after "MainMenu" has loaded) the screen hides itself.
  void Sync();

  Engine::UI::Node& Root() { return *root_; }
  Engine::UI::Slider& ProgressBar() { return *bar_; }
  Engine::UI::Label& Title() { return *title_; }
  Engine::UI::Label& Version() { return *version_; }
  Engine::UI::Label& Copyright() { return *copyright_; }
  Engine::UI::Label& TestLabel() { return *test_; }
  Engine::UI::Label& DebugLabel() { return *debug_; }
  Engine::UI::Node& UpdatePopupPanel() { return *popup_; }
  Engine::UI::Button& UpdateButton() { return *updateButton_; }

 private:
  void Build(Engine::UI::Node& root);
  void BuildPopup(Engine::UI::Node& root);
  static void Mirror(Engine::UI::Label& label, const LabelState& state);
  // Finds the current world's startup components.
  void FindComponents();

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Slider* bar_ = nullptr;
  Engine::UI::Label* title_ = nullptr;
  Engine::UI::Label* version_ = nullptr;
  Engine::UI::Label* copyright_ = nullptr;
  Engine::UI::Label* test_ = nullptr;
  Engine::UI::Label* debug_ = nullptr;
  Engine::UI::Node* popup_ = nullptr;
  Engine::UI::Button* updateButton_ = nullptr;
  Engine::Ref<StartupView> view_;
  Engine::Ref<StartupBar> progress_;
  Engine::Ref<UpdatePopup> updatePopup_;
  Engine::Subscription sceneLoaded_;
};

}  // namespace Source::Scripts::Startup
