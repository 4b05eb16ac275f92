#pragma once
// Where shots and blasts come from when they are heard out of view, for players who cannot hear
// them: an arrow on a ring around the screen's centre points at each source within hearing
// distance for a moment, following the player's turning, in a colour by kind (shot or blast). A
// sound in view needs no arrow; the same kind heard again from about the same direction renews its
// arrow. The game's option switches the markers off; once the match is over no arrow shows.
#include <array>

#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Engine::UI {
class Node;
}

namespace Source::Scripts::UI {

class ArrowShape;

class FireDirectionMarker : public Engine::Component {
 public:
  static constexpr std::size_t kSlots = 8;
  // Arrows of one kind closer than this share one.
  static constexpr float kMergeDegrees = 20.0f;
  // The last part of an arrow's time in which it fades out.
  static constexpr float kFadeSeconds = 0.5f;

  struct Mark {
    Engine::Vector3 source{0.0f};
    NoiseKind kind = NoiseKind::Shot;
    float bearing = 0.0f;  // degrees clockwise from the view's direction
    float timeLeft = 0.0f;
    ArrowShape* arrow = nullptr;
    bool Active() const { return timeLeft > 0.0f; }
  };

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // A sound at `at`: marked when it is within hearing distance, out of view and the option is on.
  void Hear(const Engine::Vector3& at, NoiseKind kind);
  const std::array<Mark, kSlots>& Marks() const { return marks_; }
  std::size_t ActiveCount() const;

 private:
  Mark& SlotFor(NoiseKind kind, float bearing);
  void Place(Mark& mark);
  void ClearAll();

  Engine::UI::Node* root_ = nullptr;
  std::array<Mark, kSlots> marks_{};
  Engine::Subscription noises_;
  Engine::Subscription roundEnd_;
  bool over_ = false;
};

}  // namespace Source::Scripts::UI
