// The player's aim assistance: which enemies are targets (distance with the weapon's range and the
// extra distance, the hard limit, the view cone, walls, death), which one is adopted and kept
// against a competitor, and the correction's strength, direction and cap.
#include <gtest/gtest.h>

#include <cmath>

#include "autoaim/PlayerAutoAim.h"
#include "autoaim/TargetableObject.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kFrame = 0.02f;

class PlayerAutoAimTest : public Testing::EngineFixture {
 protected:
  PlayerAutoAimTest() {
    loop_->AddSystem(physics_);
    game_ = &Engine::GameObject::Create("Game").AddComponent<zn_GameManager>();
  }
  ~PlayerAutoAimTest() override {
    loop_->RemoveSystem(physics_);
    loop_.reset();
    world_.reset();
  }

  // A bot standing with its feet at `at`: a hit box the visibility ray meets, the body zone from a
  // capsule of radius 0.4 and height 1.8 centred 1 m up, registered as an enemy participant.
  TargetableObject& Enemy(Engine::Vector3 at, int id) {
    const std::string name = "Bot" + std::to_string(id);
    Engine::GameObject& bot = Engine::GameObject::Create(name);
    bot.transform().SetPosition(at);
    Engine::GameObject& torso = Engine::GameObject::Create("Torso", &bot.transform());
    torso.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    torso.SetLayer(Engine::Physics::Layer::HitBox);
    auto& capsule = torso.AddComponent<Engine::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.RefreshShape();
    auto& target = bot.AddComponent<TargetableObject>();
    target._bodyOrigin = torso;
    target._colliderZoneBody = capsule;
    target.InitZones(id);
    auto record = std::make_shared<KorvexPlayer>();
    record->Name = name;
    record->Actor = bot;
    record->AimPosition = torso;
    record->Team = Team::Team2;
    game_->OnRemoteActorChange(name, record, true);
    Frames(1);  // the colliders enter the world
    return target;
  }

  void Wall(float z) {
    Engine::GameObject& wall = Engine::GameObject::Create("Wall");
    wall.transform().SetPosition({0.0f, 1.0f, z});
    auto& box = wall.AddComponent<Engine::BoxCollider>();
    box.size = {20.0f, 4.0f, 0.3f};
    box.RefreshShape();
    Frames(1);
  }

  // The camera at eye height at the origin, turned by `yaw` degrees from +Z.
  static AimFrame FrameLooking(float yaw = 0.0f, float range = 100.0f) {
    Engine::Render::CameraParams camera;
    camera.position = {0.0f, 1.0f, 0.0f};
    camera.rotation = Engine::Euler(0.0f, yaw, 0.0f);
    AimFrame frame;
    frame.view.position = camera.position;
    frame.view.forward = Engine::Render::CameraForward(camera);
    frame.view.fieldOfView = camera.fieldOfView;
    frame.view.width = 1920;
    frame.view.height = 1080;
    frame.view.viewProjection = Engine::Render::ViewProjection(camera, 1920.0f / 1080.0f);
    frame.weaponReady = true;
    frame.weaponRange = range;
    frame.deltaTime = kFrame;
    return frame;
  }

  static int VisibleCount(PlayerAutoAim& assist, const AimFrame& frame) {
    std::vector<RectPriority> list;
    assist.GetVisibleTargets(list, frame);
    return static_cast<int>(list.size());
  }

  Engine::PhysicsScene physics_;
  zn_GameManager* game_ = nullptr;
};

struct SelectionCase {
  const char* name;
  Engine::Vector3 at;
  float range;
  float extra;
  bool selected;
};

TEST_F(PlayerAutoAimTest, TargetsAreChosenByReachAndCone) {
  const SelectionCase cases[] = {
      {"59 units with 50 + 10", {0.0f, 0.0f, 59.0f}, 50.0f, 10.0f, true},
      {"61 units with 50 + 10", {0.0f, 0.0f, 61.0f}, 50.0f, 10.0f, false},
      {"310 units, whatever the range", {0.0f, 0.0f, 310.0f}, 1000.0f, 0.0f, false},
      {"behind the camera", {0.0f, 0.0f, -10.0f}, 100.0f, 0.0f, false},
      {"beside the view", {30.0f, 0.0f, 5.0f}, 100.0f, 0.0f, false},
  };
  int id = 1;
  for (const SelectionCase& c : cases) {
    Tavrin::Configs::AutoAimSettings settings;
    settings.ExtraAimDistance = c.extra;
    PlayerAutoAim assist(settings);
    TargetableObject& target = Enemy(c.at, id++);
    EXPECT_EQ(VisibleCount(assist, FrameLooking(0.0f, c.range)), c.selected ? 1 : 0) << c.name;
    Engine::Destroy(target.gameObject());
    Frames(1);
  }
}

TEST_F(PlayerAutoAimTest, WallsDeathAndAnUnreadyWeaponHideTargets) {
  PlayerAutoAim assist;
  TargetableObject& target = Enemy({0.0f, 0.0f, 20.0f}, 1);
  EXPECT_EQ(VisibleCount(assist, FrameLooking()), 1);
  AimFrame unready = FrameLooking();
  unready.weaponReady = false;
  EXPECT_EQ(VisibleCount(assist, unready), 0);
  Wall(10.0f);
  EXPECT_EQ(VisibleCount(assist, FrameLooking()), 0);
  Engine::Destroy(*Engine::World::Current().FindObjectOfType<Engine::BoxCollider>());
  Frames(1);
  EXPECT_EQ(VisibleCount(assist, FrameLooking()), 1);
  target.SetDeath();
  EXPECT_EQ(VisibleCount(assist, FrameLooking()), 0);
}

TEST_F(PlayerAutoAimTest, OnTheBodyOnlyTheHorizontalCentringActsAndTheCapHolds) {
  Enemy({0.3f, 0.0f, 10.0f}, 1);
  Tavrin::Configs::AutoAimSettings settings;
  settings.StickingCoefficient = 2.0f;
  PlayerAutoAim assist(settings);
  const Engine::Vector3 pull = assist.CalculateAutoAim({0.0f, 0.0f}, FrameLooking());
  EXPECT_EQ(pull.x, 0.0f);
  // s = 2 × 25 × 0.02 = 1: the yaw grows by the pixels to the centre over the screen height.
  const AimFrame frame = FrameLooking();
  const ScreenRect rect = assist.CurrentTarget().MaxPriorityZone;
  EXPECT_NEAR(pull.y, (rect.Centre().x - 960.0f) / 1080.0f, 1e-5f);
  EXPECT_GT(pull.y, 0.0f);
  EXPECT_EQ(assist.CurrentTarget().TargetId, 1);

  settings.StickingCoefficient = 10000.0f;
  settings.MaxAimSpeed = 0.05f;
  PlayerAutoAim strong(settings);
  EXPECT_FLOAT_EQ(strong.CalculateAutoAim({0.0f, 0.0f}, frame).y, 0.05f);
}

TEST_F(PlayerAutoAimTest, AHeldTargetBlocksACompetitorForHalfASecond) {
  Enemy({0.0f, 0.0f, 15.0f}, 1);
  Enemy({15.0f, 0.0f, 15.0f}, 2);  // 45° to the right
  PlayerAutoAim assist;
  assist.CalculateAutoAim({0.0f, 0.0f}, FrameLooking(0.0f));
  EXPECT_EQ(assist.CurrentTarget().TargetId, 1);
  // Swung onto the second: nothing for it while the first is held.
  float blocked = 0.0f;
  Engine::Vector3 pull{0.0f};
  while (blocked < 1.0f) {
    pull = assist.CalculateAutoAim({0.0f, 0.0f}, FrameLooking(44.0f));
    if (glm::length(pull) > 0.0f) break;
    blocked += kFrame;
  }
  EXPECT_NEAR(blocked, PlayerAutoAim::TIME_TO_SWAP_TARGET, kFrame * 1.5f);
  EXPECT_EQ(assist.CurrentTarget().TargetId, 2);
}

TEST_F(PlayerAutoAimTest, SteeringAlongTheTargetWeakensThePull) {
  Enemy({0.0f, 0.0f, 20.0f}, 1);
  Tavrin::Configs::AutoAimSettings settings;
  settings.TweakZoneWidth = 0.1f;  // a tweak circle of 24 pixels: off the body is never a tweak
  PlayerAutoAim assist(settings);
  assist.CalculateAutoAim({0.0f, 0.0f}, FrameLooking(0.0f));  // adopted, on the body
  // A little to the side: off the sticking zone, still followed.
  const AimFrame aside = FrameLooking(-5.0f);
  const Engine::Vector3 still = assist.CalculateAutoAim({0.0f, 0.0f}, aside);
  EXPECT_GT(still.y, 0.0f);  // holding still: the whole sticking strength, toward the target
  // Steering straight along the rectangle's centre point: no pull at all.
  const Engine::Vector2 centre = assist.CurrentTarget().MaxPriorityZone.Centre();
  const Engine::Vector3 along = assist.CalculateAutoAim(glm::normalize(centre), aside);
  EXPECT_EQ(along.y, 0.0f);
  // Steering at a right angle to it: the whole strength again.
  const Engine::Vector3 across = assist.CalculateAutoAim({centre.y, -centre.x}, aside);
  EXPECT_NEAR(across.y, still.y, 1e-6f);
}

TEST_F(PlayerAutoAimTest, NoEnemiesOrNoCandidateGiveNoCorrection) {
  PlayerAutoAim assist;
  EXPECT_EQ(assist.CalculateAutoAim({0.5f, 0.5f}, FrameLooking()), Engine::Vector3(0.0f));
  Enemy({0.0f, 0.0f, 20.0f}, 1);
  EXPECT_EQ(assist.CalculateAutoAim({0.5f, 0.5f}, FrameLooking(180.0f)), Engine::Vector3(0.0f));
}

}  // namespace
