// The markers over bots in a real battle scene, seen through the player's camera: an ally's bar
// always, an enemy's bar from the first hit until its trailing part settles, the skull for bots
// above the player's weapons, the edge arrows for bots out of view, dead-body markers and their
// size by distance, markers behind the camera, and markers left in place while no main camera
// renders.
#include <gtest/gtest.h>

#include "FakeBot.h"
#include "battleviews/DeadBodyIndicator.h"
#include "battleviews/HealthBarIndicator.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/OffScreenIndicator.h"
#include "battleviews/SlowSlider.h"
#include "game/BattleFixture.h"
#include "match/zn_EventHandler.h"
#include "platform/render/Components.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {
namespace {

using Testing::FakeBot;

class IndicatorsTest : public Testing::BattleFixture {
 protected:
  void SetUp() override { Enter("Warehouse"); }

  IndicatorsController& Indicators() { return *IndicatorsController::Instance(); }
  Engine::Transform& Camera() { return Manager().CameraRendered->transform(); }
  // A point `ahead` metres in front of the camera and `right` metres to its right, on its height.
  Engine::Vector3 InView(float ahead, float right = 0.0f) {
    return Camera().Position() + Camera().Forward() * ahead + Camera().Right() * right -
           Engine::Vector3(0.0f, 1.0f, 0.0f);
  }
  FakeBot& Track(FakeBot& bot) {
    Indicators().Track(bot);
    return bot;
  }
  template <class T>
  T& Only() {
    auto found = Indicators().IndicatorsOf<T>();
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
  }
};

TEST_F(IndicatorsTest, AnEnemysBarShowsFromTheFirstHitUntilItsTrailSettles) {
  FakeBot& enemy = Track(FakeBot::Make("Enemy", InView(10), 0, false));
  Frames(2);
  auto& bar = Only<EnemyHealthBarIndicator>();
  EXPECT_FALSE(bar.IsVisible()) << "untouched enemies carry no bar";
  EXPECT_EQ(bar.TierLabel().Text(), "0");

  enemy.Hit(40);
  Frames(2);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_FLOAT_EQ(bar.Bar().InstantValue(), 60.0f);
  EXPECT_FLOAT_EQ(bar.Bar().SlowValue(), 100.0f) << "the trail waits before it follows";
  // It sits over the bot: in the middle of the screen, above its centre.
  const auto& position = bar.Root().rect.anchoredPosition;
  EXPECT_NEAR(position.x, 960.0f, 2.0f);
  EXPECT_GT(position.y, 540.0f);

  Seconds(3.0f);
  EXPECT_FLOAT_EQ(bar.Bar().SlowValue(), 60.0f);
  EXPECT_FALSE(bar.IsVisible()) << "hidden once the trail caught up";
}

TEST_F(IndicatorsTest, AlliesAlwaysShowTheirBarAndStrongEnemiesASkull) {
  Track(FakeBot::Make("Ally", InView(8, -2), 1, true));
  FakeBot& weak = Track(FakeBot::Make("Weak", InView(12, 2), EnemyHealthBarIndicator::PlayerWeaponsTier(), false));
  FakeBot& strong = Track(FakeBot::Make("Strong", InView(12, -2), EnemyHealthBarIndicator::PlayerWeaponsTier() + 1, false));
  Frames(2);
  EXPECT_TRUE(Only<AllyHealthBarIndicator>().IsVisible());
  for (EnemyHealthBarIndicator* bar : Indicators().IndicatorsOf<EnemyHealthBarIndicator>()) {
    const bool isStrong = bar->Target == &strong.gameObject();
    EXPECT_EQ(bar->SkullShown(), isStrong) << bar->Target->Name();
    EXPECT_TRUE(isStrong || bar->Target == &weak.gameObject());
  }
}

TEST_F(IndicatorsTest, ADeadEnemyLeavesASkullThatShrinksWithDistanceAndGoesAtTheRoundsEnd) {
  FakeBot& enemy = Track(FakeBot::Make("Enemy", InView(21), 0, false));
  FakeBot& ally = Track(FakeBot::Make("Ally", InView(5), 0, true));
  Frames(2);
  enemy.Hit(200);
  ally.Hit(200);
  Frames(2);
  EXPECT_TRUE(Indicators().IndicatorsOf<HealthBarIndicator>().empty()) << "bars go with their bots";
  EXPECT_TRUE(Indicators().IndicatorsOf<OffScreenIndicator>().empty());
  auto& body = Only<DeadBodyIndicator>();  // the enemy's only: allies leave none
  EXPECT_TRUE(body.IsVisible());
  // 21 m from the feet, the marker a little higher and the camera at eye height: about 0.625.
  EXPECT_NEAR(body.Scale(), 0.625f, 0.01f);

  zn_EventHandler::OnRoundEnd().Raise();
  Frames(1);
  EXPECT_TRUE(Indicators().IndicatorsOf<DeadBodyIndicator>().empty());
}

TEST_F(IndicatorsTest, MarkersOfARemovedBodyGo) {
  FakeBot& enemy = Track(FakeBot::Make("Enemy", InView(10), 0, false));
  Frames(2);
  enemy.Hit(200);
  Frames(1);
  ASSERT_EQ(Indicators().IndicatorsOf<DeadBodyIndicator>().size(), 1u);
  Engine::Destroy(enemy.gameObject());
  Frames(2);
  EXPECT_TRUE(Indicators().Indicators().empty());
}

// Markers that went are kept for the next bots: they mark them as new markers would, and no longer
// hear the bot they marked before.
TEST_F(IndicatorsTest, MarkersThatWentServeTheNextBotsAsNewOnes) {
  FakeBot& first = Track(FakeBot::Make("First", InView(21), 0, false));
  Frames(2);
  const Indicator* firstBar = &Only<EnemyHealthBarIndicator>();
  first.Hit(40);
  Frames(2);
  first.Hit(200);
  Frames(2);
  const Indicator* firstBody = &Only<DeadBodyIndicator>();

  FakeBot& second = Track(FakeBot::Make("Second", InView(10), 2, false));
  Frames(2);
  auto& bar = Only<EnemyHealthBarIndicator>();
  EXPECT_EQ(&bar, firstBar) << "the first bot's bar, kept";
  EXPECT_EQ(bar.Target, &second.gameObject());
  EXPECT_FALSE(bar.IsVisible()) << "untouched enemies carry no bar";
  EXPECT_EQ(bar.TierLabel().Text(), "2");
  EXPECT_FLOAT_EQ(bar.Bar().InstantValue(), 100.0f);
  EXPECT_FLOAT_EQ(bar.Bar().SlowValue(), 100.0f);
  first.Hit(10);  // the first bot's events reach its old markers no more
  Frames(1);
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_FLOAT_EQ(bar.Bar().InstantValue(), 100.0f);
  second.Hit(40);
  Frames(2);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_FLOAT_EQ(bar.Bar().InstantValue(), 60.0f);

  Engine::Destroy(first.gameObject());
  Frames(2);
  second.Hit(200);
  Frames(2);
  auto& body = Only<DeadBodyIndicator>();
  EXPECT_EQ(&body, firstBody) << "the first body's skull, kept";
  EXPECT_EQ(body.Target, &second.gameObject());
  EXPECT_TRUE(body.IsVisible());
  EXPECT_GT(body.Scale(), 0.625f) << "sized for this body, nearer than the first";
}

TEST_F(IndicatorsTest, ABotBehindIsHiddenAndPointedAtFromTheEdge) {
  Track(FakeBot::Make("Ally", InView(-10, 3), 0, true));
  FakeBot& enemy = Track(FakeBot::Make("Enemy", InView(-10, -3), 0, false));
  Frames(2);
  EXPECT_FALSE(Only<AllyHealthBarIndicator>().IsVisible()) << "behind the camera: hidden, not mirrored";
  for (OffScreenIndicator* arrow : Indicators().IndicatorsOf<OffScreenIndicator>()) {
    EXPECT_EQ(arrow->IsVisible(), arrow->IsAlly()) << "an untouched enemy out of view stays unmarked";
    if (arrow->IsAlly()) {
      EXPECT_GT(arrow->Root().rect.anchoredPosition.x, 960.0f) << "the ally is behind on the right";
    }
  }
  enemy.Hit(10);
  Frames(2);
  for (OffScreenIndicator* arrow : Indicators().IndicatorsOf<OffScreenIndicator>()) EXPECT_TRUE(arrow->IsVisible());
  Seconds(4.0f);
  for (OffScreenIndicator* arrow : Indicators().IndicatorsOf<OffScreenIndicator>()) {
    EXPECT_EQ(arrow->IsVisible(), arrow->IsAlly()) << "the hurt enemy's arrow shows only for a while";
  }
}

// An ally walking out of view to the right: its bar and tier number stay whole on screen up to
// the edge, pressed against it while the bot stands there, and the bar goes once the bot left the
// view.
TEST_F(IndicatorsTest, AnAllysBarAtTheEdgeStaysWholeOnScreenAndGoesWhenTheBotLeavesTheView) {
  FakeBot& ally = Track(FakeBot::Make("Ally", InView(10), 0, true));
  Frames(2);
  auto& bar = Only<AllyHealthBarIndicator>();
  bool pressedToTheEdge = false;
  for (float right = 0.0f; right <= 20.0f; right += 0.25f) {
    ally.transform().SetPosition(InView(10, right));
    Frames(2);
    if (!bar.IsVisible()) continue;
    SCOPED_TRACE(right);
    const auto whole = bar.Root().WorldRect();
    const auto tier = bar.TierLabel().WorldRect();
    EXPECT_GE(tier.min.x, 0.0f);
    EXPECT_LE(whole.max.x, 1920.0f + 0.5f);
    EXPECT_GE(whole.min.y, 0.0f);
    EXPECT_LE(whole.max.y, 1080.0f + 0.5f);
    pressedToTheEdge = pressedToTheEdge || whole.max.x > 1920.0f - 0.5f;
  }
  EXPECT_TRUE(pressedToTheEdge) << "a bot at the edge keeps its bar against it";
  EXPECT_FALSE(bar.IsVisible()) << "far out of view the bar is hidden, not stuck to the edge";
}

TEST_F(IndicatorsTest, WithoutTheMainCameraMarkersKeepTheirPlaces) {
  FakeBot& ally = Track(FakeBot::Make("Ally", InView(10), 0, true));
  Frames(2);
  auto& bar = Only<AllyHealthBarIndicator>();
  const Engine::Vector2 before = bar.Root().rect.anchoredPosition;
  const Engine::Ref<Engine::Render::Camera> main = Manager().CameraRendered;
  const Engine::Vector3 aside = InView(10, 3);
  Manager().CameraRendered = {};
  ally.transform().SetPosition(aside);
  Frames(2);
  EXPECT_EQ(bar.Root().rect.anchoredPosition, before);
  Manager().CameraRendered = main;
  Frames(2);
  EXPECT_GT(bar.Root().rect.anchoredPosition.x, before.x + 100.0f) << "the bot stepped to the right";
}

}  // namespace
}  // namespace Source::Scripts::UI
