// A dead bot's object brought back for its next life: it must be, part for part, the bot a new
// build makes, and live and die as one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "BotBodyFixture.h"
#include "autoaim/TargetableObject.h"
#include "botbody/BotGrenadeController.h"
#include "botbody/BotRagdoll.h"
#include "botbody/BotTemplate.h"
#include "botbody/BotWeapon.h"
#include "botbody/zn_AIAnimation.h"
#include "botbody/zn_AIHitBox.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"

namespace {

using namespace Testing;

// One line per object of the bot's tree, depth first: name, layer, tag, active, local pose, and
// every component with its enabled flag (rigid bodies: kinematic and simulated too). The root's
// name and place are the member's and the spawn point's, compared apart.
void Describe(const Engine::GameObject& object, bool isRoot, std::vector<std::string>& out) {
  char pose[160];
  const Engine::Vector3 p = object.transform().LocalPosition();
  const Engine::Quaternion q = object.transform().LocalRotation();
  const auto r = [](float v) { return std::round(v * 1000.0f) / 1000.0f + 0.0f; };
  std::snprintf(pose, sizeof pose, " at %.3f %.3f %.3f turned %.3f %.3f %.3f %.3f", r(p.x), r(p.y), r(p.z), r(q.w),
                r(q.x), r(q.y), r(q.z));
  std::string line = (isRoot ? std::string("<root>") : object.Name() + pose) + " layer " +
                     std::to_string(object.Layer()) + " tag " + object.Tag() + (object.ActiveSelf() ? "" : " hidden");
  for (const auto& component : object.Components()) {
    line += std::string(" | ") + typeid(*component).name() + (component->Enabled() ? "" : " off");
    if (const auto* body = dynamic_cast<const Engine::Rigidbody*>(component.get())) {
      line += body->IsKinematic() ? " kinematic" : " dynamic";
    }
  }
  out.push_back(line);
  for (const Engine::Transform* child : object.transform().Children()) Describe(child->gameObject(), false, out);
}

std::vector<std::string> Describe(BotController& bot) {
  std::vector<std::string> out;
  Describe(bot.gameObject(), true, out);
  return out;
}

class BotRespawnTest : public BotBodyFixture {
 protected:
  // A bot that lived a full life: hurt, fired until it reloaded, threw a grenade, was killed by a
  // hit and fell until its body froze.
  BotController& LivedAndDied(Engine::Vector3 at) {
    Player();
    BotController& bot = AddBot(at);
    Frames(10);
    Hit(bot, 30.0f);
    BotWeaponController& weapon = WeaponOf(bot);
    weapon.EnableShooting(true);
    Seconds(0.5f);
    weapon.EnableShooting(false);
    bot.gameObject().GetComponent<BotGrenadeController>()->ThrowGrenade();
    Seconds(0.3f);
    Hit(bot, 500.0f);
    Seconds(BotRagdoll::kLongestFall + 0.2f);
    return bot;
  }
  void Hit(BotController& bot, float damage) {
    DamageData d;
    d.Damage = damage;
    d.Cause = DamageCause::Player;
    d.KorvexActor = gameManager_->LocalActor;
    d.ActorViewID = zn_GameManager::LocalPlayerViewID();
    d.GunID = 8;
    d.Direction = {0, 1, 10};
    HealthOf(bot).hitBoxes.front()->ReceiveDamage(d);
  }
  BotController& Respawn(BotController& bot, Engine::Vector3 at) {
    BotInitData data = bot.InitData();
    data.SpawnPoint = {at, Engine::Identity()};
    return RespawnBot(manager_, bot, data);
  }
};

TEST_F(BotRespawnTest, ARespawnedBodyIsTheBotANewBuildMakes) {
  BotController& old = LivedAndDied({0, 0, 0});
  ASSERT_TRUE(old.IsDead());
  ASSERT_TRUE(old.gameObject().GetComponent<BotRagdoll>()->Frozen());
  const std::uint64_t identity = old.gameObject().InstanceId();
  const Engine::Ref<BotWeapon> heldModel = WeaponOf(old).weapon;

  BotController& back = Respawn(old, {5, 0, 0});
  BotController& fresh = AddBot({-5, 0, 0});
  EXPECT_EQ(back.gameObject().InstanceId(), identity) << "the same object, not a new one";
  EXPECT_EQ(WeaponOf(back).weapon, heldModel) << "the held model is kept for the same weapon";
  EXPECT_EQ(back.gameObject().Name(), back.Member()->Name) << "the dead mark is gone";
  // Where a new bot would stand at that point (on the navigation mesh).
  EXPECT_EQ(back.transform().Position(), fresh.transform().Position() + Engine::Vector3(10, 0, 0));
  EXPECT_EQ(Describe(back), Describe(fresh));

  // What each part starts its life with.
  EXPECT_FALSE(back.IsDead());
  EXPECT_TRUE(back.Member()->IsAlive);
  EXPECT_TRUE(HealthOf(back).IsAlive());
  EXPECT_EQ(HealthValue(back), DefaultTier().Health);
  EXPECT_EQ(HealthOf(back).lastHitBoxHitted, -1);
  const BotWeaponController& weapon = WeaponOf(back);
  EXPECT_EQ(weapon.bulletsInClip, DefaultTier().Bullets);
  EXPECT_EQ(weapon.ShotsFired(), 0);
  EXPECT_FALSE(weapon.reloading);
  EXPECT_FALSE(weapon.shooting);
  EXPECT_EQ(back.gameObject().GetComponent<BotGrenadeController>()->grenadesAmount, BotTemplate::Instance().grenade.amount);
  EXPECT_EQ(back.gameObject().GetComponent<zn_AIAnimation>()->CurrentUpperState(), BotUpperState::Idle);
  const auto* ragdoll = back.gameObject().GetComponent<BotRagdoll>();
  EXPECT_FALSE(ragdoll->Fallen());
  EXPECT_FALSE(ragdoll->Frozen());
  EXPECT_FALSE(back.gameObject().GetComponent<TargetableObject>()->IsDead);
  const auto* agent = back.gameObject().GetComponent<Engine::NavMeshAgent>();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->IsStopped());
  EXPECT_FALSE(agent->HasPath());
  EXPECT_FLOAT_EQ(agent->speed, DefaultTier().Speed);

  // Both stand and breathe alike: the same pose, frame after frame.
  Frames(20);
  EXPECT_EQ(Describe(back), Describe(fresh));
}

TEST_F(BotRespawnTest, ARespawnedBodyFightsDiesAndFallsAgainFollowedOnlyByItsNewLife) {
  BotController& old = LivedAndDied({0, 0, 0});
  int lastLifeDeaths = 0;
  const Engine::Subscription lastLife = old.Died.Subscribe([&](BotController&) { ++lastLifeDeaths; });
  const int deathsBefore = lastLifeDeaths;

  BotController& back = Respawn(old, {0, 0, 3});
  int deaths = 0;
  int hits = 0;
  const Engine::Subscription life = back.Died.Subscribe([&](BotController&) { ++deaths; });
  const Engine::Subscription hurt = HealthOf(back).Damaged().Subscribe([&](int) { ++hits; });
  Frames(5);
  for (const auto& limb : back.gameObject().GetComponent<BotRagdoll>()->limbs) {
    EXPECT_EQ(limb->gameObject().Layer(), Engine::Physics::Layer::HitBox);
    EXPECT_TRUE(limb->IsKinematic());
  }
  // A ray meets the standing bot's hit boxes again.
  Engine::Physics::RaycastHit ray;
  ASSERT_TRUE(Engine::Physics::Raycast({0, 1.2f, -3}, {0, 0, 1}, &ray, 10.0f, 1u << Engine::Physics::Layer::HitBox));
  EXPECT_NE(ray.collider->gameObject().GetComponent<zn_AIHitBox>(), nullptr);

  WeaponOf(back).EnableShooting(true);
  Frames(3);
  EXPECT_GT(WeaponOf(back).ShotsFired(), 0);
  Hit(back, 500.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(lastLifeDeaths, deathsBefore) << "the last life's watchers went with it";
  EXPECT_TRUE(back.IsDead());
  EXPECT_FALSE(WeaponOf(back).Enabled());
  Seconds(1.0f);
  for (const auto& limb : back.gameObject().GetComponent<BotRagdoll>()->limbs) {
    EXPECT_FALSE(limb->IsKinematic());
    EXPECT_EQ(limb->gameObject().Layer(), Engine::Physics::Layer::Ragdoll);
  }
}

// A body that is not a whole bot cannot be brought back: a new bot is built in its place.
TEST_F(BotRespawnTest, AnObjectThatIsNotAWholeBotIsReplacedByANewBuild) {
  Player();
  BotController& bot = AddBot({0, 0, 0});
  Engine::Destroy(*bot.gameObject().GetComponent<BotRagdoll>());
  Frames(1);
  const Engine::Ref<Engine::GameObject> oldObject = bot.gameObject();
  BotController& built = Respawn(bot, {2, 0, 0});
  Frames(1);
  EXPECT_FALSE(oldObject);
  EXPECT_NE(built.gameObject().GetComponent<BotRagdoll>(), nullptr);
  EXPECT_FALSE(built.IsDead());
}

}  // namespace
