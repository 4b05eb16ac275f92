// The battle scenes and the map viewer's walker on the shipped maps, driven through the scripted
// input backend and the shipped bindings, as a player at the keyboard would.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/BattleScene.h"
#include "game/MapWalker.h"
#include "maps/MapData.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

using Engine::Vector3;

class BattleSceneTest : public Testing::EngineFixture {
 protected:
  BattleSceneTest() {
    Engine::Device::Configure({data_.Path(), false, "en_US"});
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    RegisterBattleScenes();
    SetMapViewing(true);
    Engine::SceneManager::Register("MainMenu", [] {});
  }

  // Loads `map` and puts the walker at `at` facing `yaw` degrees (its first player point when
  // `at` is not given).
  MapWalker& Enter(const char* map, const Vector3* at = nullptr, float yaw = 0.0f) {
    Engine::SceneManager::LoadSceneImmediate(map);
    EXPECT_NE(CurrentMap(), nullptr);
    MapWalker& walker = SpawnMapWalker();
    auto* controller = walker.gameObject().GetComponent<Engine::CharacterController>();
    EXPECT_NE(controller, nullptr);
    if (at) {
      walker.transform().SetRotation(Engine::Euler(0.0f, yaw, 0.0f));
      controller->Capsule()->SetPosition(*at);
    }
    Frames(30);  // settles on the ground
    return walker;
  }

  Engine::CharacterController& Controller(MapWalker& walker) {
    return *walker.gameObject().GetComponent<Engine::CharacterController>();
  }

  // Holds W (the MoveY axis) for `seconds`.
  void WalkForward(float seconds) {
    input_->KeyDown(Engine::KeyCode::W);
    Seconds(seconds);
    input_->KeyUp(Engine::KeyCode::W);
    Frames(1);
  }

  Testing::TempDir data_;
  Engine::ScriptedInput* input_ = nullptr;
};

TEST_F(BattleSceneTest, WalkerStartsOnTheFloorAndWalksWhereItFaces) {
  MapWalker& walker = Enter("Warehouse");
  const auto& point = CurrentMap()->missionPlayerPoints.begin()->second;
  const Vector3 start = walker.transform().Position();
  EXPECT_NEAR(start.x, point.position.x, 0.01f);
  EXPECT_NEAR(start.z, point.position.z, 0.01f);
  EXPECT_NEAR(start.y, point.position.y, 0.05f);
  EXPECT_TRUE(Controller(walker).IsGrounded());

  WalkForward(1.0f);
  const Vector3 moved = walker.transform().Position() - start;
  const float yaw = glm::radians(point.rotationY);
  EXPECT_NEAR(glm::dot(moved, Vector3(std::sin(yaw), 0.0f, std::cos(yaw))), 4.0f, 0.5f);  // walking speed
  EXPECT_NEAR(walker.transform().Position().y, point.position.y, 0.05f);
  EXPECT_TRUE(Controller(walker).IsGrounded());
  // The camera rides at eye height.
  const Engine::Transform* eye = walker.transform().Find("Eye");
  ASSERT_NE(eye, nullptr);
  EXPECT_NEAR(eye->Position().y - walker.transform().Position().y, walker.eyeHeight, 0.01f);
}

TEST_F(BattleSceneTest, WalkerIsStoppedByTheOuterWallAndClimbsStairsAndRamps) {
  struct Case {
    const char* name;
    Vector3 start;
    float yaw;
    Vector3 end;  // where the walk stops, given where it is blocked
    float tolerance;
  };
  // Warehouse: outer walls' inner faces at x = ±25 and z = ±18; the mezzanine's floor is at
  // 3.4 m along the north wall, reached by stairs at x = -12.5 and a ramp at x = 12.5 (the ramp
  // starts just past a shelving row).
  const Case cases[] = {
      {"west wall", {-22, 0, 0}, -90.0f, {-24.6f, 0, 0}, 0.1f},
      {"stairs to the mezzanine", {-12.5f, 0, 6}, 0.0f, {-12.5f, 3.4f, 17.6f}, 0.1f},
      {"ramp to the mezzanine", {12.5f, 0, 4.6f}, 0.0f, {12.5f, 3.4f, 17.6f}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapWalker& walker = Enter("Warehouse", &c.start, c.yaw);
    WalkForward(4.0f);
    const Vector3 end = walker.transform().Position();
    EXPECT_NEAR(end.x, c.end.x, c.tolerance);
    EXPECT_NEAR(end.y, c.end.y, 0.05f);
    EXPECT_NEAR(end.z, c.end.z, c.tolerance);
    EXPECT_TRUE(Controller(walker).IsGrounded());
  }
}

TEST_F(BattleSceneTest, LeavingABattleReleasesItsWorldsAfterItsObjects) {
  Enter("Town");
  Engine::PhysicsScene* physics = Engine::PhysicsScene::Current();
  ASSERT_NE(physics, nullptr);
  ASSERT_NE(Engine::NavigationScene::Current(), nullptr);
  Engine::GameObject& bot = Engine::GameObject::Create("Bot");
  bot.transform().SetPosition(CurrentMap()->teamTwoPoints.front().position);
  auto& agent = bot.AddComponent<Engine::NavMeshAgent>();
  ASSERT_TRUE(agent.SetDestination(CurrentMap()->teamOnePoints.front().position));
  Frames(10);

  // Another map: the old worlds go, the new ones take over.
  Engine::SceneManager::LoadSceneImmediate("Outpost");
  ASSERT_NE(CurrentMap(), nullptr);
  EXPECT_EQ(CurrentMap()->name, "Outpost");
  ASSERT_NE(Engine::PhysicsScene::Current(), nullptr);
  Engine::Physics::RaycastHit hit;
  EXPECT_TRUE(Engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, &hit));
  Frames(10);

  // A scene without a map: no battle services at all.
  Engine::SceneManager::LoadSceneImmediate("MainMenu");
  EXPECT_EQ(CurrentMap(), nullptr);
  EXPECT_EQ(Engine::PhysicsScene::Current(), nullptr);
  EXPECT_EQ(Engine::NavigationScene::Current(), nullptr);
  Frames(10);
}

// The game shuts down as the fixture does: the frame loop first, then the world, then every
// service. A battle scene still shown at that point must not touch the loop that is gone.
TEST_F(BattleSceneTest, ShuttingDownDuringABattleIsClean) {
  MapWalker& walker = Enter("Complex");
  WalkForward(0.5f);
  EXPECT_TRUE(Controller(walker).IsGrounded());
}

// Building the shown map again from its own data, under a walker that is still there: the map
// survives its replacement, and the walker, whose physics world went, stands still instead of
// driving the capsule that went with it.
TEST_F(BattleSceneTest, RebuildingTheShownMapUnderAWalker) {
  MapWalker& walker = Enter("Warehouse");
  const Vector3 before = walker.transform().Position();
  const std::size_t primitives = CurrentMap()->geometry.size();
  BuildBattleScene(*CurrentMap());
  ASSERT_NE(CurrentMap(), nullptr);
  EXPECT_EQ(CurrentMap()->name, "Warehouse");
  EXPECT_EQ(CurrentMap()->geometry.size(), primitives);
  EXPECT_EQ(Controller(walker).Capsule(), nullptr);
  WalkForward(0.5f);
  EXPECT_EQ(walker.transform().Position(), before);
  EXPECT_EQ(walker.Motor(), nullptr);
}

}  // namespace
}  // namespace Korvex
