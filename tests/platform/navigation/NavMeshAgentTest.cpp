// The NavMeshAgent component moving its object under the frame loop.
#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Engine {
namespace {

std::unique_ptr<Navigation::NavMesh> Floor() {
  Navigation::NavGeometry g;
  g.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  g.indices = {0, 2, 1, 0, 3, 2};  // counter-clockwise seen from above
  return Navigation::NavMesh::Build(g, {});
}

TEST(NavMeshAgentComponent, WalksItsObjectAndTurnsItOnlyWhenAsked) {
  World world;
  FrameLoop loop(world);
  NavigationScene scene(Floor());
  GameObject& bot = GameObject::Create("Bot");
  bot.transform().SetPosition({-5, 0.3f, -5});
  auto& agent = bot.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(bot.transform().Position().y, 0.0f, 0.15f);  // placed on the mesh
  agent.stoppingDistance = 1.0f;
  ASSERT_TRUE(agent.SetDestination({5, 0, -5}));
  EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 0.2f);
  EXPECT_EQ(agent.PathStatus(), Navigation::PathStatus::PathComplete);
  EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
  loop.Run(5.0f, 1.0f / 30.0f);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(bot.transform().Position().x, 4.0f, 0.15f);
  EXPECT_LE(agent.RemainingDistance(), 1.05f);
  // Facing +X after walking along +X.
  EXPECT_GT(bot.transform().Forward().x, 0.95f);

  agent.updateRotation = false;
  bot.transform().SetRotation(Identity());
  ASSERT_TRUE(agent.SetDestination({4, 0, 5}));
  loop.Run(1.0f, 1.0f / 30.0f);
  EXPECT_GT(bot.transform().Position().z, -4.0f);
  EXPECT_GT(bot.transform().Forward().z, 0.99f);  // untouched

  // Moving the object by hand (a respawn) moves the agent too.
  bot.transform().SetPosition({-8, 0, 8});
  loop.Step(1.0f / 30.0f);
  EXPECT_NEAR(bot.transform().Position().x, -8.0f, 0.1f);
  EXPECT_FALSE(agent.HasPath());
  agent.Stop();
  EXPECT_TRUE(agent.IsStopped());
}

// The newest living navigation scene is current, whichever order scenes end in.
TEST(NavMeshAgentComponent, CurrentSceneSurvivesScenesEndingInAnyOrder) {
  auto first = std::make_unique<NavigationScene>(Floor());
  auto second = std::make_unique<NavigationScene>(Floor());
  EXPECT_EQ(NavigationScene::Current(), second.get());
  first.reset();  // out of order
  EXPECT_EQ(NavigationScene::Current(), second.get());
  second.reset();
  EXPECT_EQ(NavigationScene::Current(), nullptr);
}

}  // namespace
}  // namespace Engine
