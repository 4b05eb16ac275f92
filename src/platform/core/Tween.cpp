/*
 * Runs tweens from one shared list. Value creates a state, applies the start value and lists it;
 * Update then advances each live state, passes the eased value to its setter and sweeps out those
 * that have ended. The list owns the states while a TweenHandle holds only a weak pointer, so a
 * handle kept past the end reports that nothing is playing. Kill clears the alive flag and leaves
 * the entry for the next sweep.
 */
#include "platform/core/Tween.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"

namespace Engine {

struct TweenState {
  float from = 0.0f;
  float to = 0.0f;
  float duration = 0.0f;
  float elapsed = 0.0f;
  std::function<void(float)> setter;
  TweenOptions options;
  bool alive = true;

  void Apply(float t) { setter(LerpUnclamped(from, to, Evaluate(options.ease, t))); }
  // The flag is cleared before the callback, so an onComplete that kills its own tween finds it
  // ended and cannot complete it twice.
  void Finish() {
    alive = false;
    if (options.onComplete) options.onComplete();
  }
};

namespace {

struct TweenList {
  std::vector<std::shared_ptr<TweenState>> active;
};

StaticState<TweenList> g_tweens("Tweens");

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The two halves meet at t = 0.5, where both formulas give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(3.14159265f * t));
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      const float u = t - 1.0f;
      // Overshoots before it settles: t = 0.5 gives about 1.09, while t = 0 and t = 1 still give 0
      // and 1.
      return 1.0f + (c1 + 1.0f) * u * u * u + c1 * u * u;
    }
  }
  return t;
}

bool TweenHandle::IsPlaying() const {
  auto s = state_.lock();
  return s && s->alive;
}

void TweenHandle::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || !s->alive) return;
  if (complete) {
    s->Apply(1.0f);
    s->Finish();
  } else {
    s->alive = false;
  }
}

TweenHandle Tweens::Value(float from, float to, float duration, std::function<void(float)> setter,
                          TweenOptions options) {
  auto state = std::make_shared<TweenState>();
  state->from = from;
  state->to = to;
  state->duration = duration;
  state->setter = std::move(setter);
  state->options = std::move(options);
  if (duration <= 0.0f) {
    state->Apply(1.0f);
    state->Finish();
    return TweenHandle(state);
  }
  state->Apply(0.0f);
  g_tweens->active.push_back(state);
  return TweenHandle(state);
}

TweenHandle Tweens::Scale(Transform& target, const Vector3& to, float duration, TweenOptions options) {
  const Vector3 from = target.LocalScale();
  const ObjectHandle owner = target.gameObject().Handle();
  // Without a link of its own the tween is tied to its target, so Update drops it once the target
  // is gone.
  if (options.link.index == 0) options.link = owner;
  return Value(0.0f, 1.0f, duration, [owner, from, to](float t) {
    if (auto* go = static_cast<GameObject*>(Object::Resolve(owner))) {
      go->transform().SetLocalScale(from + (to - from) * t);
    }
  }, std::move(options));
}

void Tweens::Update() {
  if (!g_tweens.Exists()) return;
  auto& active = g_tweens->active;
  const std::size_t count = active.size();  // tweens started by a setter wait for the next frame
  // A callback may also empty the list (KillAll): the bound is checked again on every step.
  for (std::size_t i = 0; i < count && i < active.size(); ++i) {
    // A counted copy, because a setter or callback may clear the list or make it grow while this
    // state is in use.
    std::shared_ptr<TweenState> s = active[i];
    if (!s->alive) continue;
    // A tween whose linked object is gone ends without a last setter call and without onComplete.
    if (s->options.link.index != 0 && !Object::Resolve(s->options.link)) {
      s->alive = false;
      continue;
    }
    s->elapsed += s->options.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float t = s->elapsed / s->duration;
    s->Apply(t);
    if (t >= 1.0f) s->Finish();
  }
  // Erasing waits until the walk is over, so the indices above stay valid.
  std::erase_if(active, [](const auto& s) { return !s->alive; });
}

std::size_t Tweens::ActiveCount() { return g_tweens.Exists() ? g_tweens->active.size() : 0; }

void Tweens::KillAll() {
  if (!g_tweens.Exists()) return;
  for (auto& s : g_tweens->active) s->alive = false;
  g_tweens->active.clear();
}

}  // namespace Engine
