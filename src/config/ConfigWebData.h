#pragma once
// The remote configuration record: every member has a built-in default; a downloaded file replaces
// the members it names (matched ignoring letter case) and leaves the others at their defaults.
#include <optional>
#include <string>

#include "server/JsonFields.h"

namespace Tavrin::Configs {

struct AdsOptions : Dal::Json::JsonRecord<AdsOptions> {
  int InterTimeOut = 0;             // seconds between interstitials
  int InterAfterRewardTimeOut = 0;  // seconds: period of the timer offering a rewarded advert
  bool Settings = false;
  bool BeforeBattleFirst = false;
  bool BeforeBattle = true;
  bool AfterBattle = true;
  bool BannerReShowing = false;

  // The values in force when the file says nothing (a bare AdsOptions has fewer switches on).
  static AdsOptions ConfigDefaults();
  template <class V>
  void Fields(V&& v) {
    v("InterTimeOut", InterTimeOut);
    v("InterAfterRewardTimeOut", InterAfterRewardTimeOut);
    v("Settings", Settings);
    v("BeforeBattleFirst", BeforeBattleFirst);
    v("BeforeBattle", BeforeBattle);
    v("AfterBattle", AfterBattle);
    v("BannerReShowing", BannerReShowing);
  }
};

struct FreeOfferLinks : Dal::Json::JsonRecord<FreeOfferLinks> {
  std::string Telegram;
  std::string Youtube;
  template <class V>
  void Fields(V&& v) {
    v("Telegram", Telegram);
    v("Youtube", Youtube);
  }
};

struct SensitivitySettings : Dal::Json::JsonRecord<SensitivitySettings> {
  float DefaultSensitivityMobile = 6.0f;
  float DefaultSensitivityAimMobile = 4.0f;
  float DefaultSensitivity = 2.0f;
  float DefaultSensitivityAim = 1.0f;
  template <class V>
  void Fields(V&& v) {
    v("DefaultSensitivityMobile", DefaultSensitivityMobile);
    v("DefaultSensitivityAimMobile", DefaultSensitivityAimMobile);
    v("DefaultSensitivity", DefaultSensitivity);
    v("DefaultSensitivityAim", DefaultSensitivityAim);
  }
};

struct AutoAimSettings : Dal::Json::JsonRecord<AutoAimSettings> {
  float TweakCoefficient = 4.0f;
  float TweakZoneWidth = 4.0f;
  float StickingCoefficient = 10.0f;
  float MaxAimSpeed = 1.0f;
  float ExtraAimDistance = 0.0f;
  template <class V>
  void Fields(V&& v) {
    v("TweakCoefficient", TweakCoefficient);
    v("TweakZoneWidth", TweakZoneWidth);
    v("StickingCoefficient", StickingCoefficient);
    v("MaxAimSpeed", MaxAimSpeed);
    v("ExtraAimDistance", ExtraAimDistance);
  }
};

struct BotsSettings : Dal::Json::JsonRecord<BotsSettings> {
  float DamageCoefficient = 1.0f;
  template <class V>
  void Fields(V&& v) {
    v("DamageCoefficient", DamageCoefficient);
  }
};

class ConfigWebDataBase {
 public:
  ConfigWebDataBase();
  virtual ~ConfigWebDataBase() = default;

  std::string AspHost1;
  std::string AspHost2;
  std::string AspHost3;
  std::string AspHost4;
  std::string MinVersion = "1.0.0";
  std::optional<std::string> ShopLink;
  Configs::AdsOptions AdsOptions = Configs::AdsOptions::ConfigDefaults();

 protected:
  template <class V>
  void BaseFields(V&& v) {
    v("AspHost1", AspHost1);
    v("AspHost2", AspHost2);
    v("AspHost3", AspHost3);
    v("AspHost4", AspHost4);
    v("MinVersion", MinVersion);
    v("ShopLink", ShopLink);
    v("AdsOptions", AdsOptions);
  }
};

class QmConfigWebData : public ConfigWebDataBase, public Dal::Json::JsonRecord<QmConfigWebData> {
 public:
  QmConfigWebData();

  Configs::FreeOfferLinks FreeOfferLinks;
  Configs::SensitivitySettings SensitivitySettings;
  Configs::AutoAimSettings AutoAimSettings;
  Configs::BotsSettings BotsSettings;

  // The store link; when the record has none, the game's own store page on a Google Play build
  // (remembered in the record), nothing on any other store.
  const std::optional<std::string>& GetShopLink();

  template <class V>
  void Fields(V&& v) {
    BaseFields(v);
    v("FreeOfferLinks", FreeOfferLinks);
    v("SensitivitySettings", SensitivitySettings);
    v("AutoAimSettings", AutoAimSettings);
    v("BotsSettings", BotsSettings);
  }
};

}  // namespace Tavrin::Configs
