#include "menus/UIPulseEffectBase.h"

#include <cmath>

namespace Source::Scripts::UI {

namespace {
float EaseInExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
}  // namespace

UIPulseEffectBase::UIPulseEffectBase(bool playWhenShown) : AnimatedNode("PulseEffect"), playWhenShown(playWhenShown) {
  rect = Engine::UI::RectTransform::Stretch();
  blocksRaycasts = false;
}

void UIPulseEffectBase::RememberSize() {
  if (!originalSize_ && Parent()) originalSize_ = Parent()->rect.sizeDelta;
}

void UIPulseEffectBase::Play() {
  phase_ = 0.0f;
  playing_ = true;
}

void UIPulseEffectBase::Stop() {
  RememberSize();
  playing_ = false;
  if (Parent() && originalSize_) Parent()->rect.sizeDelta = *originalSize_;
}

void UIPulseEffectBase::OnAppear() {
  // It was out of view, so it could not stop itself when it went: settle first, then start again.
  if (playWhenShown) {
    Stop();
    Play();
  }
}

void UIPulseEffectBase::Tick(float, float realSeconds) {
  if (!playing_ || !Parent() || duration <= 0.0f) return;
  // Taken on the first frame it animates, once whoever built the element has sized it.
  RememberSize();
  phase_ = std::fmod(phase_ + realSeconds, 2.0f * duration);
  // Shrinking over the first half of the cycle, growing back over the second (a yoyo).
  const float t = phase_ < duration ? phase_ / duration : 2.0f - phase_ / duration;
  const float scale = 1.0f + (scaleFactor - 1.0f) * EaseInExpo(t);
  Parent()->rect.sizeDelta = *originalSize_ * scale;
}

}  // namespace Source::Scripts::UI
