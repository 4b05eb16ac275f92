// Death: the body falls as a ragdoll of jointed rigid bodies and settles on the floor, the match
// hears of it, and the player comes back after the respawn countdown (or not, in modes that
// respawn at the round's end).
#include <gtest/gtest.h>

#include <vector>

#include "damage/HumanoidBody.h"
#include "damage/PlayerFixture.h"
#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/physics/Components.h"

namespace {

using Engine::Vector3;

class PlayerDeathTest : public Testing::PlayerFixture {
 protected:
  explicit PlayerDeathTest(PlayerDieSpawn rule = PlayerDieSpawn::SpawnAfterDelay) : PlayerFixture(GameMode::TDM, 10) {
    zn_GameData data = zn_GameData::InstanceOrDefaults();
    data.PlayerRespawnTime = 6.0f;
    for (GameModesEnabled& mode : data.gameModes) mode.onPlayerDie = rule;
    zn_GameData::Override(std::move(data));
  }

  // Kills the player with one torso hit from `Killer`.
  void Kill(DamageCause cause = DamageCause::Bot, Vector3 from = {0, 1, 10}) {
    DamageData d = Hit(500, Bot("Killer", Team::Team2));
    d.Cause = cause;
    d.Direction = from;
    HitBox(HumanBodyBones::Spine).ReceiveDamage(d);
  }

  Engine::GameObject* Bone(HumanBodyBones bone) {
    return Body().gameObject().GetComponent<HumanoidBody>()->GetBoneTransform(bone);
  }
};

TEST_F(PlayerDeathTest, ASubPointHitBelowOneHealthKills) {
  Spawn();
  Health().health = 1.0f;
  int deaths = 0;
  auto sub = zn_EventHandler::onLocalPlayerDeath().Subscribe([&] { ++deaths; });
  DamageData d = Hit(0.6f, Bot("Bot", Team::Team2));
  Health().GetDamage(d);  // on the main collider: no multiplier
  EXPECT_TRUE(Health().dead);
  EXPECT_EQ(Health().health, 0.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(manager_->isLocalAlive);
  EXPECT_FALSE(manager_->LocalActor->isAlive);
  // Further damage does nothing.
  Health().GetDamage(d);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerDeathTest, DeathIsReportedAndTheBodyBecomesARagdollOnTheFloor) {
  Spawn();
  Frames(5);
  Kill();
  ASSERT_TRUE(Body().IsRagdolled());
  EXPECT_EQ(Body().transform().Parent(), nullptr);  // the body left the hidden player object
  for (Engine::Transform* child : Health().transform().Children()) EXPECT_FALSE(child->gameObject().ActiveSelf());
  EXPECT_FALSE(Health().gameObject().GetComponent<Engine::CharacterController>()->Enabled());
  ASSERT_EQ(zn_KillFeed::Instance()->Lines().size(), 1u);
  EXPECT_EQ(zn_KillFeed::Instance()->Lines()[0].killer, "Killer");
  EXPECT_EQ(zn_KillFeed::Instance()->Lines()[0].killerTeam, Team::Team2);
  EXPECT_EQ(zn_Extensions::GetPlayerProperty(Engine::OfflineRoom::LocalPlayer(), PropertiesKeys::Deaths), 1);
  EXPECT_TRUE(hud_->KillCamState().active);
  for (const auto& body : Body().rigidBodys) EXPECT_FALSE(body->IsKinematic());

  Seconds(3.0f);
  // Every limb lies on the floor, at rest, still joined to the torso, and has left the simulation
  // in that pose.
  const Vector3 torso = Bone(HumanBodyBones::Spine)->transform().Position();
  EXPECT_LT(torso.y, 0.4f);
  std::vector<Vector3> pose;
  for (const auto& body : Body().rigidBodys) {
    SCOPED_TRACE(body->gameObject().Name());
    const Vector3 p = body->transform().Position();
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 0.5f);
    EXPECT_LT(glm::length(body->Velocity()), 0.3f);
    EXPECT_LT(glm::distance(p, torso), 1.2f);
    EXPECT_FALSE(body->IsActiveAndEnabled());
    pose.push_back(p);
  }
  Seconds(0.5f);
  for (std::size_t i = 0; i < pose.size(); ++i) EXPECT_EQ(Body().rigidBodys[i]->transform().Position(), pose[i]);
}

TEST_F(PlayerDeathTest, AnExplosionThrowsTheLimbsApart) {
  Spawn();
  Kill(DamageCause::Explosion, {0.0f, 0.5f, 1.5f});  // a blast in front of the knees
  Frames(3);
  float fastest = 0.0f;
  for (const auto& body : Body().rigidBodys) fastest = std::max(fastest, glm::length(body->Velocity()));
  EXPECT_GT(fastest, 1.0f);
}

TEST_F(PlayerDeathTest, TheCountdownFadesAtTwoThirdsAndRespawnsAtTheEnd) {
  Spawn();
  int spawns = 0;
  auto sub = zn_EventHandler::onLocalPlayerSpawn().Subscribe([&] { ++spawns; });
  Kill();
  Engine::Ref<Engine::GameObject> body = &Body().gameObject();
  Engine::Ref<Engine::GameObject> oldPlayer = &Health().gameObject();
  Seconds(0.5f);
  EXPECT_TRUE(hud_->PlayerUI.RespawnShown());
  EXPECT_NEAR(hud_->PlayerUI.RespawnIn(), 5.5f, 0.05f);
  Seconds(3.4f);  // 3.9 s after the death
  EXPECT_FALSE(hud_->FadeState().fadeIn);
  Seconds(0.2f);  // 4.1 s
  EXPECT_TRUE(hud_->FadeState().fadeIn);
  EXPECT_FALSE(hud_->FadeState().goToLobby);
  Seconds(1.8f);  // 5.9 s
  EXPECT_EQ(spawns, 0);
  Seconds(0.2f);  // 6.1 s
  EXPECT_EQ(spawns, 1);
  EXPECT_TRUE(manager_->isLocalAlive);
  EXPECT_FALSE(body);       // the dead body went
  EXPECT_FALSE(oldPlayer);  // and so did the old player object
  EXPECT_FALSE(Health().dead);
  EXPECT_FLOAT_EQ(Health().health, Health().maxHealth);
  EXPECT_FALSE(hud_->PlayerUI.RespawnShown());
  EXPECT_FALSE(hud_->KillCamState().active);
}

TEST_F(PlayerDeathTest, WhenTheRespawnFailsTheBodyWaitsForTheNextSpawn) {
  Spawn();
  Kill();
  Engine::Ref<Engine::GameObject> body = &Body().gameObject();
  manager_->SetPlayerSpawner([](Team) { return nullptr; });
  Seconds(6.5f);
  EXPECT_TRUE(body);
  manager_->SetPlayerSpawner([](Team) { return &Engine::GameObject::Create("Elsewhere"); });
  ASSERT_TRUE(manager_->SpawnPlayer(Team::Team1));
  Frames(1);
  EXPECT_FALSE(body);
}

// A match that ends while the player is down (a mission lost by that death, a clock running out
// during the countdown) leaves the screen to the summary: no countdown, no kill-camera panel, no
// respawn fade, and nobody comes back behind the panel.
TEST_F(PlayerDeathTest, AMatchEndingWhileThePlayerIsDownKeepsThePlayerDown) {
  struct Case {
    const char* name;
    float endsAfter;  // seconds after the death
  };
  for (const Case& c : {Case{"at the death", 0.0f}, Case{"after the fade began", 4.5f}}) {
    SCOPED_TRACE(c.name);
    manager_->SetGameState(MatchState::Playing);
    Spawn();
    int spawns = 0;
    auto sub = zn_EventHandler::onLocalPlayerSpawn().Subscribe([&] { ++spawns; });
    Kill();
    Engine::Ref<Engine::GameObject> body = &Body().gameObject();
    if (c.endsAfter > 0.0f) Seconds(c.endsAfter);
    manager_->SetGameState(MatchState::Finishing);
    Frames(1);
    EXPECT_FALSE(hud_->PlayerUI.RespawnShown());
    EXPECT_FALSE(hud_->KillCamState().active);
    EXPECT_FALSE(hud_->FadeState().fadeIn);
    Seconds(8.0f);
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(manager_->isLocalAlive);
    EXPECT_TRUE(body) << "the body lies where it fell under the summary";
    EXPECT_FALSE(hud_->PlayerUI.RespawnShown());
    if (body) Engine::Destroy(*body);
  }
}

class RespawnAtRoundEndTest : public PlayerDeathTest {
 protected:
  RespawnAtRoundEndTest() : PlayerDeathTest(PlayerDieSpawn::SpawnAfterRoundFinish) {}
};

TEST_F(RespawnAtRoundEndTest, TheBodyIsRemovedAndThePlayerStaysDead) {
  Spawn();
  Kill();
  Engine::Ref<Engine::GameObject> body = &Body().gameObject();
  EXPECT_FALSE(hud_->KillCamState().active);
  Seconds(4.9f);
  EXPECT_TRUE(body);
  Seconds(0.2f);
  EXPECT_FALSE(body);
  Seconds(3.0f);
  EXPECT_FALSE(manager_->isLocalAlive);
}

}  // namespace
