// The procedural animation on the body of boxes: a planted foot stays where it was put while the
// bot walks or runs, the hands hold the weapon, and a body no camera shows is posed less often
// without falling behind.
#include <gtest/gtest.h>

#include "BotBodyFixture.h"
#include "botbody/BotWeapon.h"
#include "botbody/Gait.h"
#include "botbody/zn_AIAnimation.h"
#include "damage/CharacterBodyLayout.h"
#include "damage/HumanoidBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "platform/render/Components.h"

namespace {

using namespace Testing;
using Engine::Vector3;

// The bottom of a limb's last box: the sole or the hand.
Vector3 EndOf(const HumanoidBody& bones, HumanBodyBones bone) {
  const Engine::GameObject* object = bones.GetBoneTransform(bone);
  const float half = object->GetComponent<Engine::BoxCollider>()->size.y * 0.5f;
  return object->transform().TransformPoint({0.0f, -half, 0.0f});
}

class BotAnimationTest : public BotBodyFixture, public ::testing::WithParamInterface<float> {
 protected:
  const HumanoidBody& Bones(BotController& bot) { return *bot.gameObject().GetComponentInChildren<HumanoidBody>(); }
  zn_AIAnimation& Animation(BotController& bot) { return *bot.gameObject().GetComponent<zn_AIAnimation>(); }
  // Moves the bot along +Z at `speed` for `seconds`, a frame at a time, calling `each` after
  // every frame.
  template <class F>
  void Walk(BotController& bot, float speed, float seconds, F each) {
    const float dt = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += dt) {
      bot.transform().SetPosition(bot.transform().Position() + Vector3(0, 0, speed * dt));
      Frames(1, dt);
      each();
    }
  }
};

TEST_P(BotAnimationTest, APlantedFootDoesNotSlideOverTheGround) {
  const float speed = GetParam();
  BotController& bot = AddBot({0, 0, -20});
  bot.Agent->SetEnabled(false);  // the test moves the body itself
  Animation(bot).cullingMode = zn_AIAnimation::CullingMode::AlwaysAnimate;  // as on screen
  Walk(bot, speed, 1.0f, [] {});  // up to speed
  const Vector3 start = bot.transform().Position();
  for (HumanBodyBones leg : {HumanBodyBones::LeftLowerLeg, HumanBodyBones::RightLowerLeg}) {
    SCOPED_TRACE(Engine::EnumName(leg));
    const float side = leg == HumanBodyBones::LeftLowerLeg ? 0.0f : 3.14159265f;
    Vector3 planted{0.0f};
    bool wasPlanted = false;
    int plantedFrames = 0;
    float worstSlide = 0.0f;
    Walk(bot, speed, 2.0f, [&] {
      const float phase = std::fmod(Animation(bot).Locomotion().Phase() + side, 6.2831853f);
      const bool now = Gait::Planted(phase);
      const Vector3 foot = EndOf(Bones(bot), leg);
      if (now && wasPlanted) {
        worstSlide = std::max(worstSlide, glm::distance(foot, planted));
        ++plantedFrames;
        EXPECT_NEAR(foot.y, bot.transform().Position().y, 0.02f);  // on the ground the body stands on
      } else if (now) {
        planted = foot;
      }
      wasPlanted = now;
    });
    EXPECT_GT(plantedFrames, 30);
    EXPECT_LT(worstSlide, 0.03f) << "at " << speed << " m/s";
  }
  EXPECT_GT(glm::distance(bot.transform().Position(), start), speed * 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BotAnimationTest, ::testing::Values(1.5f, 3.0f, 4.5f));

TEST_F(BotAnimationTest, TheHandsHoldTheWeaponOnItsGripAndLeftHandPoint) {
  BotController& bot = AddBot({0, 0, 0});
  Frames(20);
  const BotWeapon& weapon = *WeaponOf(bot).weapon.Get();
  EXPECT_LT(glm::distance(EndOf(Bones(bot), HumanBodyBones::RightLowerArm), weapon.GripPoint->transform().Position()), 0.03f);
  EXPECT_LT(glm::distance(EndOf(Bones(bot), HumanBodyBones::LeftLowerArm), weapon.LeftHandPoint->transform().Position()), 0.03f);
}

TEST_F(BotAnimationTest, APistolIsHeldInTheRightHandAlone) {
  BotTier pistol = DefaultTier();
  pistol.WeaponId = 0;
  BotController& bot = AddBot({0, 0, 0}, 2, pistol);
  Frames(20);
  const BotWeapon& weapon = *WeaponOf(bot).weapon.Get();
  EXPECT_LT(glm::distance(EndOf(Bones(bot), HumanBodyBones::RightLowerArm), weapon.GripPoint->transform().Position()), 0.03f);
  // The free left hand hangs by the side.
  EXPECT_LT(EndOf(Bones(bot), HumanBodyBones::LeftLowerArm).y, 1.0f);
}

// Three bots walk abreast: one always posed and one no camera shows, both far to the side of the
// camera's view, and one that the camera draws.
TEST_F(BotAnimationTest, AnUnseenBodyIsPosedEveryThirdFrameAndKeepsUpWithTheSeenOnes) {
  BotController& always = AddBot({-40, 0, -20});
  BotController& unseen = AddBot({-38, 0, -20});
  BotController& drawn = AddBot({2, 0, -20});
  Animation(always).cullingMode = zn_AIAnimation::CullingMode::AlwaysAnimate;
  Engine::GameObject& eye = Engine::GameObject::Create("eye");
  eye.transform().SetPositionAndRotation({2, 1.5f, -10}, Engine::Euler(0, 180, 0));
  eye.AddComponent<Engine::Render::Camera>();
  Engine::Render::SceneCollector collector;
  Engine::Render::Frame frame;
  for (BotController* bot : {&always, &unseen, &drawn}) bot->Agent->SetEnabled(false);
  auto step = [&] {
    const float dt = 1.0f / 60.0f;
    for (BotController* bot : {&always, &unseen, &drawn}) {
      bot->transform().SetPosition(bot->transform().Position() + Vector3(0, 0, 3.0f * dt));
    }
    Frames(1, dt);
    collector.Collect(frame);  // what the desktop's front end does after each frame
  };
  auto shin = [&](BotController& bot) {
    return Bones(bot).GetBoneTransform(HumanBodyBones::LeftLowerLeg)->transform().LocalRotation();
  };
  for (int i = 0; i < 60; ++i) step();
  int unseenPoses = 0, drawnPoses = 0;
  constexpr int kFrames = 60;
  for (int i = 0; i < kFrames; ++i) {
    const Engine::Quaternion unseenBefore = shin(unseen), drawnBefore = shin(drawn);
    step();
    unseenPoses += shin(unseen) != unseenBefore;
    drawnPoses += shin(drawn) != drawnBefore;
  }
  EXPECT_EQ(unseenPoses, kFrames / zn_AIAnimation::kUnseenPoseInterval);
  EXPECT_EQ(drawnPoses, kFrames);
  // The unseen body's gait takes in the distance of the frames it skipped.
  const float phase = Animation(always).Locomotion().Phase();
  for (BotController* bot : {&unseen, &drawn}) {
    const float gap = std::abs(Engine::DeltaAngle(phase * Engine::Rad2Deg, Animation(*bot).Locomotion().Phase() * Engine::Rad2Deg));
    EXPECT_LT(gap, 40.0f) << bot->gameObject().Name();
  }
}

}  // namespace
