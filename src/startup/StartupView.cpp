/*
 * Fills the start screen's labels, animates its progress bar and opens the store link from the
 * update popup. Setup() must give the bar its range before Process() is called for each step,
 * since the title and the tween both read the slider.
 */
#include "startup/StartupView.h"

#include "config/GameSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "services/DefineHelper.h"

namespace Source::Scripts::Startup {

void StartupView::Init() {
  std::string error;
  const std::optional<int> code = Engine::Device::VersionCode(&error);
  if (!code) FDebug::LogError("Failed to get bundleVersionCode: " + error);
  // Version 1.2.0 with code 45 reads "1.2.0_45"; without a code it reads "1.2.0_N/A".
  versionLabel_.text = Engine::Device::AppVersion() + "_" + (code ? std::to_string(*code) : std::string("N/A"));
  copyrightLabel_.text = Engine::Format("© {0} Korvex. All rights reserved.", Engine::Clock::Now().Year());
  testLabel_.text = "TEST";
  testLabel_.active = Tavrin::Configs::GameSettings::Instance().IsTest;
  debugLabel_.text = "DEBUG";
  debugLabel_.active = Tavrin::Utils::DefineHelper::IsDebug;
}

void StartupBar::Setup(int minValue, int maxValue) {
  progressSlider_.minValue = static_cast<float>(minValue);
  progressSlider_.maxValue = static_cast<float>(maxValue);
  progressSlider_.value = static_cast<float>(minValue);
}

void StartupBar::Process(int value) {
  titleLabel_.text = Engine::Format("{0}/{1}", value, static_cast<int>(progressSlider_.maxValue));
  // The old tween is stopped before the slider is read, so the new one starts where the bar stands
  // and two tweens never write to it at once.
  sequence_.Kill();
  const float from = progressSlider_.value;
  // From 10 to step 15 takes 10/15, about 0.67 seconds, and from 0 the move takes no time. The
  // check avoids dividing by zero.
  const float duration = value != 0 ? from / static_cast<float>(value) : 0.0f;
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  options.ignoreTimeScale = true;  // the start screen must finish even when the game's time stands still
  options.link = gameObject().Handle();
  // The tween keeps a handle instead of a pointer and resolves it on every update, so a destroyed
  // bar is skipped.
  const Engine::ObjectHandle self = Handle();
  sequence_ = Engine::Tweens::Value(from, static_cast<float>(value), duration, [self](float v) {
    if (auto* bar = static_cast<StartupBar*>(Engine::Object::Resolve(self))) bar->progressSlider_.value = v;
  }, options);
}

void UpdatePopup::OnOkClicked() {
  // Calling an empty std::function would throw, so a popup without a link source ignores the
  // click.
  if (!shopLink) return;
  Tavrin::Utils::ApplicationHelper::OpenLink(shopLink());
}

}  // namespace Source::Scripts::Startup
