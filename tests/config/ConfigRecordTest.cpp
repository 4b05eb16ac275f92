/*
 * Checks the configuration records without a network: how JSON text becomes a config, game
 * settings or deployment settings record, and which values the getters derive from them. The path,
 * the shop link and the game host depend on the global GameSettings at the moment of the call, so
 * UseStore has to run before the getter is asked. DeserializeConfig reports bad input by throwing,
 * while the two FromJson readers return false and take an error string.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigStorage.h"
#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tavrin::Configs;

class ConfigRecordTest : public Testing::EngineFixture {
 protected:
  // Replaces the global settings with a changed copy. The host number is cut to 8 bits, so only 0
  // to 255 arrive unchanged, and a call without it puts the host back to 1.
  static void UseStore(::Store store, int aspHost = 1) {
    GameSettings settings = GameSettings::Instance();
    settings.Store = store;
    settings.AspHost = static_cast<std::uint8_t>(aspHost);
    GameSettings::Override(settings);
  }
};

TEST_F(ConfigRecordTest, FileWithOnlyMinVersionKeepsEveryOtherDefault) {
  QmConfigStorage defaults;
  // The three files differ in the case of the key, and the last adds a key the record does not
  // have, which must be ignored. Each gets a new storage so that nothing carries over from the one
  // before.
  for (const char* file : {R"({"MinVersion": "2.0"})", R"({"minversion": "2.0"})", R"({"MINVERSION": "2.0", "Unknown": 5})"}) {
    QmConfigStorage storage;
    storage.DeserializeConfig(file);
    const QmConfigWebData& d = storage.Data();
    EXPECT_EQ(d.MinVersion, "2.0") << file;
    EXPECT_EQ(d.AspHost3, defaults.Data().AspHost3) << file;
    EXPECT_FALSE(d.ShopLink.has_value()) << file;
    EXPECT_EQ(d.AdsOptions.InterTimeOut, 120) << file;
    EXPECT_TRUE(d.AdsOptions.Settings) << file;
    EXPECT_FALSE(d.AdsOptions.BeforeBattleFirst) << file;
    EXPECT_EQ(d.SensitivitySettings.DefaultSensitivityMobile, 6.0f) << file;
    EXPECT_EQ(d.SensitivitySettings.DefaultSensitivityAim, 1.0f) << file;
    EXPECT_EQ(d.AutoAimSettings.StickingCoefficient, 10.0f) << file;
    EXPECT_EQ(d.BotsSettings.DamageCoefficient, 1.0f) << file;
    EXPECT_EQ(d.FreeOfferLinks.Telegram, defaults.Data().FreeOfferLinks.Telegram) << file;
    EXPECT_FALSE(storage.Ready()) << "reading a file does not make the storage ready by itself";
  }
}

TEST_F(ConfigRecordTest, NestedMembersAreMatchedIgnoringCase) {
  QmConfigStorage storage;
  storage.DeserializeConfig(R"({"adsoptions": {"intertimeout": 30, "BEFOREBATTLEFIRST": true},
                                "sensitivitySettings": {"defaultsensitivity": 3.5}})");
  EXPECT_EQ(storage.Data().AdsOptions.InterTimeOut, 30);
  EXPECT_TRUE(storage.Data().AdsOptions.BeforeBattleFirst);
  EXPECT_TRUE(storage.Data().AdsOptions.AfterBattle) << "members the file leaves out keep the defaults";
  EXPECT_EQ(storage.Data().SensitivitySettings.DefaultSensitivity, 3.5f);
  EXPECT_EQ(storage.Data().SensitivitySettings.DefaultSensitivityMobile, 6.0f);
}

TEST_F(ConfigRecordTest, UnreadableFilesAreRefusedAndLeaveTheRecord) {
  // Among these are text that is not JSON, an array as the root, a number where a string belongs,
  // a string where a flag belongs, and an object without its closing brace.
  const char* files[] = {"", "not json", "[1, 2]", R"({"MinVersion": 2})", R"({"AdsOptions": {"Settings": "yes"}})",
                         R"({"MinVersion": "3.0")"};
  for (const char* file : files) {
    QmConfigStorage storage;
    // Loads 1.5 first because it differs from the built-in 1.0.0: a refused file that put the
    // defaults back would be noticed, not just one that wrote its own values.
    storage.DeserializeConfig(R"({"MinVersion": "1.5"})");
    EXPECT_THROW(storage.DeserializeConfig(file), std::runtime_error) << file;
    EXPECT_EQ(storage.Data().MinVersion, "1.5") << "a refused file replaces nothing: " << file;
  }
}

TEST_F(ConfigRecordTest, ConfigPathNamesTheStore) {
  const std::string root = DeploymentSettings::Instance().RootAddress;
  for (auto [store, name] : {std::pair{::Store::Amazon, "Amazon"}, std::pair{::Store::GooglePlay, "GooglePlay"},
                             std::pair{::Store::Unknown, "Unknown"}}) {
    UseStore(store);
    EXPECT_EQ(GetConfigPath(), root + "Config_QM5_" + name + ".json");
  }
}

TEST_F(ConfigRecordTest, ShopLinkFallsBackToTheStorePageOnlyOnGooglePlay) {
  UseStore(::Store::GooglePlay);
  QmConfigStorage google;
  google.DeserializeConfig(R"({"ShopLink": ""})");
  ASSERT_TRUE(google.Data().GetShopLink().has_value());
  EXPECT_EQ(*google.Data().GetShopLink(), DeploymentSettings::Instance().GooglePlayPage);
  // Has to follow the GetShopLink call, because it is that call which writes the fallback into the
  // record.
  EXPECT_EQ(google.Data().ShopLink, DeploymentSettings::Instance().GooglePlayPage) << "remembered in the record";

  UseStore(::Store::Amazon);
  QmConfigStorage amazon;
  // On Amazon there is no page to fall back to, so the link stays without a value until a file
  // supplies one.
  EXPECT_FALSE(amazon.Data().GetShopLink().has_value());
  amazon.DeserializeConfig(R"({"ShopLink": "https://example.org/store"})");
  EXPECT_EQ(amazon.Data().GetShopLink().value_or(""), "https://example.org/store");
}

TEST_F(ConfigRecordTest, AspHostChoosesOneOfFourAndRefusesOthers) {
  QmConfigStorage storage;
  storage.DeserializeConfig(R"({"AspHost1": "https://a/", "AspHost2": "https://b/", "AspHost3": "https://c/",
                                "AspHost4": "https://d/"})");
  const char* expected[] = {"https://a/", "https://b/", "https://c/", "https://d/"};
  // Hosts count from 1 and the array from 0, hence host - 1. The storage stays the same
  // throughout, so GetAspHost must read the setting anew at each call.
  for (int host = 1; host <= 4; ++host) {
    UseStore(::Store::Unknown, host);
    EXPECT_EQ(storage.GetAspHost(), expected[host - 1]);
  }
  // 0 and 5 lie just outside the valid range, and 255 is the largest number the 8-bit field can
  // hold.
  for (int host : {0, 5, 255}) {
    UseStore(::Store::Unknown, host);
    try {
      storage.GetAspHost();
      // Reached only if GetAspHost returned. An exception of another type is not caught here and
      // fails the test through the framework.
      ADD_FAILURE() << "AspHost " << host << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "not valid GameSettings.Instance.AspHost");
    }
  }
}

TEST_F(ConfigRecordTest, GameSettingsRecordAndVersionName) {
  GameSettings parsed;
  std::string error;
  ASSERT_TRUE(GameSettings::FromJson(nlohmann::json::parse(R"({"Store": "Amazon", "AspHost": 3, "IsTest": true})"),
                                     parsed, error))
      << error;
  EXPECT_EQ(parsed.Store, ::Store::Amazon);
  EXPECT_TRUE(parsed.IsTest);
  EXPECT_EQ(parsed.GetBundleCode(), "0") << "an empty bundle code reads as 0";
  EXPECT_EQ(parsed.GetBuildTime(), "-");
  // The full name is the game version, the bundle code and the host, so host 3 without a bundle
  // code ends in "#0#h:3".
  EXPECT_EQ(parsed.GetFullVersionName(), GameSettings::GameVersion() + "#0#h:3");
  parsed.SetBundleCode("125");
  EXPECT_EQ(parsed.GetFullVersionName(), GameSettings::GameVersion() + "#125#h:3");

  // Refused are a store name and a store number that do not exist, a host too big for 8 bits (300
  // would wrap to 44), an array as the root, and a string where a flag belongs.
  for (const char* bad : {R"({"Store": "Nowhere"})", R"({"Store": 99})", R"({"AspHost": 300})", R"([1])",
                          R"({"IsTest": "yes"})"}) {
    GameSettings out;
    EXPECT_FALSE(GameSettings::FromJson(nlohmann::json::parse(bad), out, error)) << bad;
  }
}

TEST_F(ConfigRecordTest, DeploymentAddressesEndInSlashAndPackagesAreChecked) {
  DeploymentSettings out;
  std::string error;
  ASSERT_TRUE(DeploymentSettings::FromJson(
      nlohmann::json::parse(R"({"RootAddress": "https://cfg.example/x", "AspHost2": "https://gs.example/",
                                "Packages": [{"package": "com.a", "gameId": 7}]})"),
      out, error))
      << error;
  // A missing slash is added, and AspHost2, which already has one, does not get a second. File
  // names can therefore be appended directly.
  EXPECT_EQ(out.RootAddress, "https://cfg.example/x/");
  EXPECT_EQ(out.AspHost2, "https://gs.example/");
  ASSERT_EQ(out.Packages.size(), 1u);
  EXPECT_EQ(out.Packages[0].gameId, 7);
  // The wrong types are refused, and so is a package without its gameId.
  for (const char* bad : {R"({"RootAddress": 5})", R"({"Packages": {}})", R"({"Packages": [{"package": "com.a"}]})"}) {
    DeploymentSettings refused;
    EXPECT_FALSE(DeploymentSettings::FromJson(nlohmann::json::parse(bad), refused, error)) << bad;
  }
  EXPECT_FALSE(DeploymentSettings::Instance().Packages.empty()) << "the shipped settings load";
}

}  // namespace
