/*
 * Fills in the configuration defaults that depend on the deployment: constructing a record copies
 * the server addresses and links out of DeploymentSettings, so that record must hold its final
 * values before a configuration is created. The shop link is instead settled when it is asked for.
 */
#include "config/ConfigWebData.h"

#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"

namespace Tavrin::Configs {

AdsOptions AdsOptions::ConfigDefaults() {
  AdsOptions o;
  o.InterTimeOut = 120;
  o.InterAfterRewardTimeOut = 120;
  o.Settings = true;
  o.BeforeBattleFirst = false;
  o.BeforeBattle = true;
  o.AfterBattle = true;
  o.BannerReShowing = false;
  return o;
}

ConfigWebDataBase::ConfigWebDataBase() {
  const DeploymentSettings& deployment = DeploymentSettings::Instance();
  AspHost1 = deployment.AspHost1;
  AspHost2 = deployment.AspHost2;
  AspHost3 = deployment.AspHost3;
  AspHost4 = deployment.AspHost4;
}

QmConfigWebData::QmConfigWebData() {
  const DeploymentSettings& deployment = DeploymentSettings::Instance();
  FreeOfferLinks.Telegram = deployment.TelegramLink;
  FreeOfferLinks.Youtube = deployment.YoutubeLink;
}

const std::optional<std::string>& QmConfigWebData::GetShopLink() {
  // An empty link counts as missing. The reset below turns it into nullopt, so off Google Play a
  // caller need only test whether a value is present.
  if (!ShopLink || ShopLink->empty()) {
    if (GameSettings::Instance().Store == ::Store::GooglePlay) {
      ShopLink = DeploymentSettings::Instance().GooglePlayPage;
    } else {
      ShopLink.reset();
    }
  }
  return ShopLink;
}

}  // namespace Tavrin::Configs
