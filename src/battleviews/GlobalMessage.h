#pragma once
// A short message that slides down from above the screen's top, stays for its time and slides
// back up (0.3 s), on the overlay layer. One per scene: a second copy removes itself. A new message
// during a display restarts the slide from the top.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine::UI {
class Label;
class Node;
}  // namespace Engine::UI

namespace Source::Scripts::UI {

class GlobalMessage : public Engine::Component {
 public:
  // Canvas units from the top edge's centre to the message's top (y up).
  static constexpr Engine::Vector2 START_POS{0.0f, 850.0f};
  static constexpr Engine::Vector2 END_POS{0.0f, 8.0f};
  static constexpr float kLeaveSeconds = 0.3f;

  static GlobalMessage* Instance();
  // Shows `text` for `timeOnScreen` seconds on the scene's message; nothing without one.
  static void ShowMessage(const std::string& text, float timeOnScreen);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show(const std::string& text, float timeOnScreen);
  bool isDone() const { return phase_ == Phase::Hidden; }
  Engine::Vector2 Position() const { return position_; }
  const Engine::UI::Label& Message() const { return *message_; }

 private:
  enum class Phase { Hidden, Arriving, Leaving };
  void StartPhase(Phase phase, float seconds);
  void Place(Engine::Vector2 position);

  Engine::UI::Node* messageObject_ = nullptr;
  Engine::UI::Label* message_ = nullptr;
  Phase phase_ = Phase::Hidden;
  float progress_ = 0.0f;
  float timeLeft_ = 0.0f;
  float phaseLength_ = 0.0f;
  Engine::Vector2 position_ = START_POS;
};

}  // namespace Source::Scripts::UI
