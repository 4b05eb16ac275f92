#pragma once
// The touch-controls screen's layout mode: while it is on, each movable button carries a position
// editor (made by the touch controls) bound to the controls' canvas, and a button ends the mode.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::Settings {

class WindowMobileButtonSettings : public Engine::Component {
 public:
  // Adds a position editor to `element`, bound to `canvas`, and returns it.
  using EditorFactory = std::function<Engine::Component&(Engine::GameObject& element, Engine::GameObject* canvas)>;

  void Setup(Engine::Ref<Engine::GameObject> canvas, std::vector<Engine::Ref<Engine::GameObject>> mobileUIElements,
             Engine::Ref<Engine::GameObject> completeSettingsButton, EditorFactory makeEditor);

  void ShowWindow();
  void HideWindow();
  std::size_t EditorCount() const { return mobileButtonPositionSettings_.size(); }

 private:
  Engine::Ref<Engine::GameObject> canvas_;
  std::vector<Engine::Ref<Engine::GameObject>> mobileUIElements_;
  Engine::Ref<Engine::GameObject> completeSettingsButton_;
  EditorFactory makeEditor_;
  std::vector<Engine::Ref<Engine::Component>> mobileButtonPositionSettings_;
};

}  // namespace Source::Scripts::Settings
