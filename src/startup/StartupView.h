#pragma once
// The start screen: progress bar with its "{0}/{1}" title, version, footer, test and debug labels,
// and the update popup that stays when the installed version is blocked.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "startup/ViewState.h"

namespace Source::Scripts::Startup {

class StartupView : public Engine::Component {
 public:
  // Version "<version>_<code>", footer with the current year, test and debug labels.
  void Init();
  const LabelState& VersionLabel() const { return versionLabel_; }
  const LabelState& CopyrightLabel() const { return copyrightLabel_; }
  const LabelState& TestLabel() const { return testLabel_; }
  const LabelState& DebugLabel() const { return debugLabel_; }

 private:
  LabelState versionLabel_;
  LabelState copyrightLabel_;
  LabelState testLabel_;
  LabelState debugLabel_;
};

class StartupBar : public Engine::Component {
 public:
  void Setup(int minValue, int maxValue);
  // Shows "<value>/<max>" and moves the slider to `value` over (current value / value) seconds.
  void Process(int value);
  bool IsPlaying() const { return sequence_.IsPlaying(); }
  // Stops the tween where it is.
  void Kill() { sequence_.Kill(); }

  const LabelState& TitleLabel() const { return titleLabel_; }
  const SliderState& ProgressSlider() const { return progressSlider_; }

 private:
  LabelState titleLabel_;
  SliderState progressSlider_;
  Engine::TweenHandle sequence_;
};

// Hidden until the version is blocked. Its one button opens the store page.
class UpdatePopup : public Engine::Component {
 public:
  // The address the OK button opens (the configuration's store link), set by whoever owns it.
  std::function<std::string()> shopLink;
  void Show() { gameObject().SetActive(true); }
  void OnOkClicked();
};

}  // namespace Source::Scripts::Startup
