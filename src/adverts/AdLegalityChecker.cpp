/*
 * Answers each place from its own option; Undefined has none and is allowed.
 */
#include "adverts/AdLegalityChecker.h"

#include "config/ConfigWebData.h"

namespace Source::Scripts::Advert {

bool AdLegalityChecker::IsNeedShowInter(AdsCallPlace place, const Tavrin::Configs::AdsOptions& options) {
  switch (place) {
    case AdsCallPlace::Settings: return options.Settings;
    case AdsCallPlace::AfterBattle: return options.AfterBattle;
    case AdsCallPlace::BeforeBattle:
      // Asking uses up the first battle: built with false, the first call refuses whatever
      // BeforeBattle says.
      if (!beforeBattleFirstCalled_) {
        beforeBattleFirstCalled_ = true;
        return false;
      }
      return options.BeforeBattle;
    case AdsCallPlace::Undefined: break;
  }
  return true;
}

}  // namespace Source::Scripts::Advert
