/*
 * Checks which icon a reward shows and how a faulty icon table is refused. The first test needs
 * the engine, since the loader is a component that registers itself as the single instance; the
 * second calls the table reader alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/ImageLoader.h"
#include "catalogue/WeaponData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace {

class ImageLoaderTest : public Testing::EngineFixture {};

TEST_F(ImageLoaderTest, WeaponsAndPartsShowTheWeaponOtherKindsTheirPreparedIcon) {
  auto& loader = Engine::GameObject::Create("menu").AddComponent<ImageLoader>();
  EXPECT_EQ(ImageLoader::Instance(), &loader);
  const std::string weaponIcon = WeaponData::GetWeapon(8).realisticIcon;
  // Without this guard, two missing icons would compare as equal and the checks below would prove
  // nothing.
  ASSERT_FALSE(weaponIcon.empty());
  EXPECT_EQ(loader.GetIcon(ItemType::Weapon, 8), weaponIcon);
  EXPECT_EQ(loader.GetIcon(ItemType::WeaponPart, 8), weaponIcon);
  EXPECT_EQ(loader.GetIcon(ItemType::Coins, 0), "UI/Icons/coins");
  EXPECT_EQ(loader.GetIcon(ItemType::Grenade, 3), "UI/Icons/grenade");
  // The instance is checked one frame after the destroy call, and the loader reference must not be
  // used from here on.
  Engine::Destroy(loader.gameObject());
  Frames(1);
  EXPECT_EQ(ImageLoader::Instance(), nullptr);
}

TEST(ImageLoaderReadTest, MalformedIconTablesNameTheEntry) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The last table has a sound first entry, so its error must carry index 1 and not simply 0.
  const Case cases[] = {
      {R"({"type": "Coins"})", "expected a list"},
      {R"([{"type": "Coins"}])", "[0]: needs a text 'type' and a text 'sprite'"},
      {R"([{"type": "Coins", "sprite": "a"}, {"type": "Gold", "sprite": "b"}])", "[1].type: no reward kind 'Gold'"},
  };
  for (const Case& c : cases) {
    std::vector<ImageLoader::RewardIcons> icons;
    std::string error;
    EXPECT_FALSE(ImageLoader::ReadIcons(nlohmann::json::parse(c.json), icons, error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
