// The battle sight headless: a real presentation lays it out, frames are a fixed 1/60 s.
#include <gtest/gtest.h>

#include "catalogue/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Presentation.h"
#include "sight/SightController.h"
#include "sight/SightLayout.h"
#include "support/EngineFixture.h"
#include "weapons/zn_GunManager.h"

namespace {

class SightTest : public Testing::EngineFixture {
 protected:
  // The presentation joins the loop before the sight is created, and one frame then runs, so every
  // test begins with a sight that has been through a layout.
  SightTest() {
    loop_->AddSystem(presentation_);
    sight_ = Engine::GameObject::Create("Sight").AddComponent<SightController>();
    Frames(1);
  }
  SightController& Sight() { return *sight_; }
  // The laid-out rectangle of a node, canvas units.
  static Engine::UI::Rect Placed(const Engine::UI::Node& node) { return node.WorldRect(); }

  Engine::Presentation presentation_;
  Engine::Ref<SightController> sight_;
};

// The y axis points up: the top arm's lower edge lies above the centre. With an accuracy of 10,
// each arm's inner edge is half the rest size plus 10 units from the centre.
TEST_F(SightTest, ArmsStandAtTheWeaponsAccuracyFromTheSightsEdges) {
  const glm::vec2 centre = presentation_.Canvas().Size() * 0.5f;
  const float half = SightLayout::Instance().restSize.y * 0.5f;
  for (float accuracy : {0.0f, 10.0f, 24.5f}) {
    SCOPED_TRACE(accuracy);
    Sight().SetSize(accuracy);
    // SetSize alone does not move the placed rectangles the test reads; the layout of the next
    // frame does.
    Frames(1);
    const auto& arms = Sight().mainReticle.sides;
    EXPECT_NEAR(Placed(*arms[0]).min.y, centre.y + half + accuracy, 1e-3f);  // top
    EXPECT_NEAR(Placed(*arms[1]).max.y, centre.y - half - accuracy, 1e-3f);  // bottom
    EXPECT_NEAR(Placed(*arms[2]).max.x, centre.x - half - accuracy, 1e-3f);  // left
    EXPECT_NEAR(Placed(*arms[3]).min.x, centre.x + half + accuracy, 1e-3f);  // right
  }
}

TEST_F(SightTest, AShotKicksOncePerIntervalAndTheSightShrinksBack) {
  const glm::vec2 rest = Sight().Size();
  Sight().OnFire();
  // The kick sets the size at once, so no frame is run before the check.
  EXPECT_EQ(Sight().Size(), glm::vec2(Sight().onFireScale));
  Seconds(0.05f);
  const glm::vec2 shrunk = Sight().Size();
  Sight().OnFire();  // 0.05 s after the first: inside onFireScaleRate, no second kick
  EXPECT_EQ(Sight().Size(), shrunk);
  // Now 0.11 s after the first shot. The interval therefore has to lie between 0.05 and 0.11 s for
  // this test to hold.
  Seconds(0.06f);
  Sight().OnFire();  // past the interval
  EXPECT_EQ(Sight().Size(), glm::vec2(Sight().onFireScale));
  Seconds(3.0f);
  // Compared with a tolerance, as the size only has to come close to its rest value in this time.
  EXPECT_NEAR(Sight().Size().x, rest.x, 0.01f);
}

TEST_F(SightTest, AimingShrinksAndFadesTheSightAndDeathEndsTheAim) {
  Sight().OnAim(true);
  Seconds(2.0f);
  EXPECT_NEAR(Sight().Size().x, Sight().onAimScale, 0.01f);
  EXPECT_NEAR(Sight().Opacity(), 0.0f, 1e-3f);
  // Death ends the aim by itself, with no OnAim(false), and the opacity has to find its way back
  // to 1 afterwards.
  zn_EventHandler::onLocalPlayerDeath().Raise();
  EXPECT_FALSE(Sight().isAim());
  Seconds(2.0f);
  EXPECT_NEAR(Sight().Opacity(), 1.0f, 1e-3f);
}

// The first argument of Hit asks for the critical marker, the second says that the hit killed.
TEST_F(SightTest, MarkersFollowTheLastHitAndKillsShowNone) {
  SightController& s = Sight();
  s.Hit(true, false);
  EXPECT_TRUE(s.criticalReticle.IsActive());
  EXPECT_EQ(s.point.Colour(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Half of the critical hit's paint time has passed when the next hit comes, so the new colour
  // has to replace the old one early.
  Seconds(0.2f);
  s.Hit(false, false);
  EXPECT_TRUE(s.hitReticle.IsActive());
  EXPECT_FALSE(s.criticalReticle.IsActive());
  EXPECT_EQ(s.point.Colour(), s.point.hitColour);
  Seconds(0.45f);  // the paint lasts 0.4 s
  EXPECT_EQ(s.point.Colour(), glm::vec4(1.0f));

  // Fully visible for disableDelay, then fading by disableSpeed a second until hidden.
  s.Hit(false, false);
  // Stops 0.02 s short of the delay, where the marker still has to be fully visible.
  Seconds(s.hitReticle.disableDelay - 0.02f);
  EXPECT_FLOAT_EQ(s.hitReticle.Opacity(), 1.0f);
  // A full fade takes 1 / disableSpeed seconds, so this is half of one. The 0.02 s left of the
  // delay and the frame steps make the value inexact, hence the wide tolerance of 0.1.
  Seconds(0.5f / s.hitReticle.disableSpeed);
  EXPECT_TRUE(s.hitReticle.IsActive());
  EXPECT_NEAR(s.hitReticle.Opacity(), 0.5f, 0.1f);
  // Together with the step before, this makes 1.1 fades, and the extra 0.05 s covers what was left
  // of the delay.
  Seconds(0.6f / s.hitReticle.disableSpeed + 0.05f);
  EXPECT_FALSE(s.hitReticle.IsActive());

  // The kill marker is checked too: a killing hit lights none of the three, critical or not.
  s.Hit(false, true);
  s.Hit(true, true);
  EXPECT_FALSE(s.hitReticle.IsActive());
  EXPECT_FALSE(s.criticalReticle.IsActive());
  EXPECT_FALSE(s.killReticle.IsActive());
}

TEST_F(SightTest, RunningHidesTheArmsUntilThePlayerStopsOrCrouches) {
  struct Step {
    PlayerFPState state;
    bool armsShown;
  };
  // The states are raised one after another on the same sight, so the order matters. Jumping comes
  // after Running and Climbing after Crouching with the arms unchanged, so those two steps prove
  // only that the state does not flip them.
  const Step steps[] = {{PlayerFPState::Running, false}, {PlayerFPState::Jumping, false},
                        {PlayerFPState::Walking, true},  {PlayerFPState::Sliding, false},
                        {PlayerFPState::Crouching, true}, {PlayerFPState::Climbing, true},
                        {PlayerFPState::Running, false}, {PlayerFPState::Idle, true}};
  for (const Step& step : steps) {
    zn_EventHandler::OnFPlayerStateChanged().Raise(step.state);
    EXPECT_EQ(Sight().mainReticle.IsActive(), step.armsShown) << static_cast<int>(step.state);
  }
}

TEST_F(SightTest, WithTheCrosshairOffInTheGameDataTheSightNeverShows) {
  zn_GameData data;
  data.showCrosshair = false;
  // Has to happen before the second sight is created. The fixture's own sight already exists by
  // now, which is why the test builds another.
  zn_GameData::Override(std::move(data));
  Engine::GameObject& object = Engine::GameObject::Create("Sight2");
  SightController& other = object.AddComponent<SightController>();
  Frames(1);
  EXPECT_FALSE(other.Root().ActiveInHierarchy());
}

TEST_F(SightTest, ABoundHolderDrivesTheSight) {
  zn_GunManager& holder = Engine::GameObject::Create("Holder").AddComponent<zn_GunManager>();
  Sight().Bind(holder);
  holder.feedback.SightSize.Raise(17.0f);
  Frames(1);
  // Index 3 is the right arm, so a size of 17 moves it along x only.
  EXPECT_EQ(Sight().mainReticle.sides[3]->rect.anchoredPosition, glm::vec2(17.0f, 0.0f));
  holder.feedback.SightAimed.Raise(true);
  EXPECT_TRUE(Sight().isAim());
  // A shot while aiming still kicks the sight to the full fire scale.
  holder.feedback.SightFired.Raise();
  EXPECT_EQ(Sight().Size(), glm::vec2(Sight().onFireScale));
}

}  // namespace
