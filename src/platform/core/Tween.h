#pragma once
// Value and scale animations with easing. A tween may follow game time or real time (menus keep
// animating while the game is paused), and may be linked to an object so that it dies with it.
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, OutBack };

float Evaluate(Ease ease, float t);

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  ObjectHandle link;  // the tween is killed when this object is gone (if set)
  std::function<void()> onComplete;
};

struct TweenState;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  bool IsPlaying() const;
  // Stops where it is; with `complete` the end value is applied and onComplete runs first.
  void Kill(bool complete = false);

 private:
  std::weak_ptr<TweenState> state_;
};

class Tweens {
 public:
  // Calls `setter` every frame with the eased value from `from` to `to` over `duration` seconds.
  // A duration of zero or less applies `to` at once and completes.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter,
                           TweenOptions options = {});
  static TweenHandle Scale(Transform& target, const Vector3& to, float duration, TweenOptions options = {});
  static void Update();
  static std::size_t ActiveCount();
  static void KillAll();
};

}  // namespace Engine
