// A battle on a shipped map with real Bullet, driven through the scripted input and the shipped
// bindings: the player spawns at the map's player point with the match services, walks, falls
// and is hurt by the landing, takes hits by hit box through its armour, dies into a ragdoll that
// settles on the floor, and comes back after the respawn countdown.
#include <gtest/gtest.h>

#include <memory>

#include "controls/MouseLook.h"
#include "controls/PlayerInput.h"
#include "controls/zn_FirstPersonController.h"
#include "damage/ArmorManager.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"
#include "game/BattleHud.h"
#include "catalogue/GameData.h"
#include "game/BattleScene.h"
#include "maps/MapData.h"
#include "match/BattleData.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_ObjectPooling.h"
#include "match/zn_UIReferences.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Components.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/ui/Label.h"
#include "BattleFixture.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

using Engine::Vector3;

using BattleMatchTest = Testing::BattleFixture;

TEST_F(BattleMatchTest, ThePlayerSpawnsAtAPlayerPointWithTheMatchServices) {
  Enter("Town");
  EXPECT_EQ(Engine::OfflineRoom::Name(), "Offline Room");
  EXPECT_EQ(Engine::OfflineRoom::MaxPlayers(), 10);
  EXPECT_EQ(Manager().GameState(), MatchState::Playing);
  EXPECT_EQ(Manager().LocalTeam, Team::Team1);
  EXPECT_TRUE(Manager().isLocalAlive);
  ASSERT_NE(zn_MatchTimeManager::Instance(), nullptr);
  EXPECT_GT(zn_MatchTimeManager::Instance()->RemainingTime(), 0.0f);
  EXPECT_EQ(zn_ObjectPooling::Instance()->Capacity("blood"), 48);
  // One of the team's points, standing on the ground.
  const Vector3 at = Player().transform().Position();
  float nearest = 1e9f;
  for (const auto& point : CurrentMap()->teamOnePoints) nearest = std::min(nearest, glm::distance(at, point.position));
  EXPECT_LT(nearest, 0.1f);
  EXPECT_TRUE(Movement().IsGrounded());
  // Bots aim at the chest.
  EXPECT_NEAR(Manager().PlayerRoomMember->AimTarget->transform().Position().y - at.y, 1.3f, 0.01f);
  EXPECT_EQ(Manager().LocalActor->AimPosition, Manager().PlayerRoomMember->AimTarget);
  EXPECT_EQ(Manager().CameraRendered.Get(), Player().GetComponentInChildren<Engine::Render::Camera>());
  // The HUD shows the player's state.
  Frames(1);
  const auto* hud = Player().world().FindObjectOfType<BattleHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->HealthText().Text(), "100");
}

TEST_F(BattleMatchTest, WalkingReportsTheMovementStateAndHeadBob) {
  Enter("Warehouse");
  std::vector<PlayerFPState> states;
  auto sub = zn_EventHandler::OnFPlayerStateChanged().Subscribe([&](PlayerFPState s) { states.push_back(s); });
  const Vector3 start = Player().transform().Position();
  PlayerCommands walk;
  walk.move = {0, 1};
  PlayerInput::Write(walk);
  Seconds(0.5f);
  const Engine::Transform* head = Player().transform().Find("Head");
  ASSERT_NE(head, nullptr);
  const float eye = Movement().EyeHeight();
  bool bobbed = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    bobbed = bobbed || std::abs(head->LocalPosition().y - eye) > 0.01f;
  }
  EXPECT_TRUE(bobbed);
  walk.run = true;
  PlayerInput::Write(walk);
  Seconds(0.5f);
  PlayerInput::Release();
  Seconds(0.5f);
  EXPECT_GT(glm::distance(Player().transform().Position(), start), 3.0f);
  const std::vector<PlayerFPState> expected{PlayerFPState::Walking, PlayerFPState::Running, PlayerFPState::Idle};
  EXPECT_EQ(states, expected);
}

TEST_F(BattleMatchTest, ALongDropHurtsByTheLandingSpeedAndAShortOneDoesNot) {
  Enter("Warehouse");
  Health().protecTime = 0;
  auto* capsule = Player().GetComponent<Engine::CharacterController>()->Capsule();
  const Vector3 floor = Player().transform().Position();
  capsule->SetPosition(floor + Vector3(0, 2.0f, 0));  // lands at 8.9 m/s: safe
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(Health().health, 100.0f);
  capsule->SetPosition(floor + Vector3(0, 9.0f, 0));  // lands at about 19 m/s
  Seconds(2.0f);
  const int expected = zn_FirstPersonController::FallDamageFor(Movement().Motor()->LandingSpeed());
  EXPECT_GT(expected, 20);
  EXPECT_FLOAT_EQ(Health().health, 100.0f - static_cast<float>(expected));
  EXPECT_EQ(Player().GetComponent<ArmorManager>()->ArmorPoints(), 100);  // falls never touch armour
}

TEST_F(BattleMatchTest, DeathRagdollsOnTheFloorAndTheCountdownBringsThePlayerBack) {
  Enter("Warehouse");
  Health().protecTime = 0;
  Engine::Ref<Engine::GameObject> firstPlayer = &Player();
  const Vector3 feet = Player().transform().Position();
  // A head hit through the armour, then a torso hit that kills.
  DamageData hit;
  hit.Damage = 30;
  hit.Direction = feet + Vector3(0, 1.5f, 8);
  hit.From = "Bot";
  for (const BodyHitBox& box : Body().HitBoxs) {
    if (box.Bone == HumanBodyBones::Head) box.collider->gameObject().GetComponent<zn_BodyPart>()->ReceiveDamage(hit);
  }
  EXPECT_EQ(Player().GetComponent<ArmorManager>()->ArmorPoints(), 0);
  EXPECT_FLOAT_EQ(Health().health, 100.0f - 200.0f + 100.0f);  // 300 on the head, 100 absorbed
  EXPECT_TRUE(Health().dead);
  Engine::Ref<Engine::GameObject> body = &Body().gameObject();
  EXPECT_FALSE(Manager().isLocalAlive);
  // The kill camera renders now.
  ASSERT_NE(Manager().CameraRendered.Get(), nullptr);
  EXPECT_EQ(Manager().CameraRendered->gameObject().Name(), "KillCamera");

  Seconds(3.0f);
  float lowest = 1e9f, highest = -1e9f;
  for (const auto& limb : Body().rigidBodys) {
    lowest = std::min(lowest, limb->transform().Position().y);
    highest = std::max(highest, limb->transform().Position().y);
    EXPECT_LT(glm::length(limb->Velocity()), 0.5f);
  }
  EXPECT_GT(lowest, feet.y - 0.05f);   // on the floor, not through it
  EXPECT_LT(highest, feet.y + 0.6f);   // lying down

  const float respawn = zn_GameData::InstanceOrDefaults().PlayerRespawnTime;
  Seconds(respawn - 3.0f + 0.2f);
  EXPECT_FALSE(body);
  EXPECT_FALSE(firstPlayer);
  ASSERT_TRUE(Manager().LocalPlayer);
  EXPECT_TRUE(Manager().isLocalAlive);
  EXPECT_FLOAT_EQ(Health().health, Health().maxHealth);
  Frames(2);
  EXPECT_EQ(Manager().CameraRendered.Get(), Player().GetComponentInChildren<Engine::Render::Camera>());
}

// The kill camera shows who killed the player: it turns to the killer and keeps the own body,
// lying below, out of the picture.
TEST_F(BattleMatchTest, TheKillCameraTurnsToTheKillerAndLeavesTheOwnBodyOutOfView) {
  Enter("Warehouse");
  Health().protecTime = 0;
  const Vector3 feet = Player().transform().Position();
  Engine::GameObject& killer = Engine::GameObject::Create("Killer");
  killer.transform().SetPosition(feet - Player().transform().Forward() * 6.0f + Player().transform().Right() * 3.0f);
  Engine::GameObject& aim = Engine::GameObject::Create("KillerAim");
  aim.transform().SetParent(&killer.transform(), false);
  aim.transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
  auto record = std::make_shared<KorvexPlayer>();
  record->Actor = &killer;
  record->AimPosition = &aim;
  record->Name = "Killer";
  Manager().OnRemoteActorChange("Killer", record, true);

  DamageData hit;
  hit.Damage = 30;  // on the head: through the armour and more than the health
  hit.Direction = killer.transform().Position();
  hit.From = "Killer";
  for (const BodyHitBox& box : Body().HitBoxs) {
    if (box.Bone == HumanBodyBones::Head) box.collider->gameObject().GetComponent<zn_BodyPart>()->ReceiveDamage(hit);
  }
  ASSERT_TRUE(Health().dead);
  Seconds(2.0f);
  const Engine::Render::Camera* camera = Manager().CameraRendered.Get();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->gameObject().Name(), "KillCamera");
  const Engine::Transform& view = camera->transform();
  const auto degreesTo = [&](Vector3 point) {
    return glm::degrees(std::acos(std::clamp(glm::dot(view.Forward(), glm::normalize(point - view.Position())), -1.0f, 1.0f)));
  };
  EXPECT_LT(degreesTo(aim.transform().Position()), 5.0f) << "the killer is in the middle of the picture";
  const Engine::GameObject* pelvis = Body().PelvisBone.Get();
  ASSERT_NE(pelvis, nullptr);
  // Wider than half the picture across a 16:9 screen (46 degrees) in any direction.
  EXPECT_GT(degreesTo(pelvis->transform().Position()), 50.0f) << "the own body is out of the picture";
}

TEST_F(BattleMatchTest, TheMatchClockFinishesTheRound) {
  Enter("Outpost", GameMode::FFA);
  int ends = 0;
  auto sub = zn_EventHandler::OnRoundEnd().Subscribe([&] { ++ends; });
  zn_MatchTimeManager* clock = zn_MatchTimeManager::Instance();
  const float left = clock->RemainingTime();
  Seconds(1.0f);
  EXPECT_NEAR(clock->RemainingTime(), left - 1.0f, 0.05f);
  clock->FinishRound();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Manager().GameState(), MatchState::Finishing);
  EXPECT_TRUE(clock->IsFinished());
}

}  // namespace
}  // namespace Korvex

namespace Korvex {
namespace {

TEST_F(BattleMatchTest, ThePlayerCarriesTheEquippedWeaponsFiresAndSwitches) {
  Enter("Warehouse");
  auto* weapons = Player().GetComponentInChildren<zn_GunManager>();
  ASSERT_NE(weapons, nullptr);
  ASSERT_EQ(weapons->PlayerEquip.size(), 2u);
  Seconds(1.0f);  // drawn
  Health().protecTime = 0;
  zn_Gun* primary = weapons->CurrentGun.Get();
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->Info.slot, GunSlot::Primary);
  const int full = primary->bulletsLeft();
  PlayerCommands fire;
  fire.fire = true;
  PlayerInput::Write(fire);
  Seconds(0.5f);
  PlayerInput::Release();
  Frames(1);
  EXPECT_LT(primary->bulletsLeft(), full);
  EXPECT_FLOAT_EQ(Health().health, Health().maxHealth);  // the player's own hit boxes are not in the way

  PlayerCommands next;
  next.switchNext = true;
  PlayerInput::Write(next);
  Frames(1);
  PlayerInput::Release();
  Seconds(1.5f);
  ASSERT_NE(weapons->CurrentGun.Get(), primary);
  EXPECT_EQ(weapons->CurrentGun->Info.slot, GunSlot::Secondary);
  EXPECT_TRUE(weapons->CurrentGun->CanFire);
}

}  // namespace
}  // namespace Korvex
