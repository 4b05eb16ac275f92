#pragma once
// The banner: wanted in the main menu only. Requests just set what is wanted; an observation
// routine brings the adapter's banner in line once a second, so quick scene changes do not make
// it flicker. Hiding is also passed on at once.
#include "adverts/IAdsAdapter.h"

namespace Source::Scripts::Advert {

class AdsBannerDisplayer {
 public:
  static constexpr float ObservationTimeout = 1.0f;

  // A second call only reports the mistake.
  static void Init(Tavrin::Advert::Adapters::IAdsAdapter& adapter);
  static void ShowBanner();
  static void HideBanner();

  static bool IsDisplayed();
  static bool IsNeedDisplay();
};

}  // namespace Source::Scripts::Advert
