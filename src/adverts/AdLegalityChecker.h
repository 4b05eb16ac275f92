#pragma once
// Which places may show an interstitial, by the remote configuration in force. The first battle of
// a run is special: it shows none unless the configuration asks for it.
#include "adverts/AdsTypes.h"

namespace Tavrin::Configs {
struct AdsOptions;
}

namespace Source::Scripts::Advert {

class AdLegalityChecker {
 public:
  // `beforeBattleFirst`: the configuration's BeforeBattleFirst when the viewer was created.
  explicit AdLegalityChecker(bool beforeBattleFirst) : beforeBattleFirstCalled_(beforeBattleFirst) {}
  bool IsNeedShowInter(AdsCallPlace place, const Tavrin::Configs::AdsOptions& options);

 private:
  bool beforeBattleFirstCalled_;
};

}  // namespace Source::Scripts::Advert
