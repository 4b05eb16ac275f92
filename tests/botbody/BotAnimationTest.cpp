// The procedural animation on the body of boxes: a planted foot stays where it was put while the
// bot walks or runs, and the hands hold the weapon.
#include <gtest/gtest.h>

#include "BotBodyFixture.h"
#include "botbody/BotWeapon.h"
#include "botbody/Gait.h"
#include "botbody/zn_AIAnimation.h"
#include "damage/CharacterBodyLayout.h"
#include "damage/HumanoidBody.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"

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

}  // namespace
