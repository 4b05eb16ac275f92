// Fixed colliders that nothing moving can reach keep their old place in the world until a query
// that may find them comes: what a query, a projectile or a released ragdoll limb meets must still
// be where the object is.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"

namespace Engine {
namespace {

namespace L = Physics::Layer;

struct Scene {
  World world;
  PhysicsScene physics;
  FrameLoop loop{world};
  Scene() { loop.AddSystem(physics); }

  // A bot-like body: a root object with a limb under it, a kinematic box on the hit-box layer
  // that carries no motion (met only by projectiles).
  struct Bot {
    GameObject* root;
    GameObject* limb;
  };
  Bot AddBot(Vector3 at) {
    GameObject& root = GameObject::Create("Bot");
    root.transform().SetPosition(at);
    GameObject& limb = GameObject::Create("Limb", &root.transform());
    limb.SetLayer(L::HitBox);
    limb.transform().SetLocalPosition({0, 1, 0});
    auto& rigidbody = limb.AddComponent<Rigidbody>();
    rigidbody.carriesMotion = false;
    rigidbody.SetKinematic(true);
    auto& box = limb.AddComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    box.RefreshShape();
    return {&root, &limb};
  }
  GameObject& AddBall(Vector3 at) {
    GameObject& ball = GameObject::Create("Ball");
    ball.SetLayer(L::Projectile);
    ball.transform().SetPosition(at);
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = 0.1f;
    sphere.RefreshShape();
    ball.AddComponent<Rigidbody>();
    return ball;
  }
};

Collider* HitAlong(Vector3 from, Vector3 direction, float length = 20.0f) {
  Physics::RaycastHit hit;
  return Physics::Raycast(from, direction, &hit, length, 1u << L::HitBox) ? hit.collider : nullptr;
}

TEST(PhysicsLazyPush, QueriesFindFixedCollidersWhereTheirObjectsAreNow) {
  Scene s;
  Scene::Bot bot = s.AddBot({0, 0, 0});
  Collider* limb = bot.limb->GetComponent<Collider>();
  s.loop.Step(0.02f);
  ASSERT_EQ(HitAlong({0, 1, -5}, {0, 0, 1}), limb);
  // Walks and steps (nothing moving can reach it, so the steps leave it where it was), then is
  // asked for by rays: small moves, which stay within the loose bounds the world keeps, then a
  // jump far away.
  const float walk[] = {0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 1.6f, 12.0f};
  for (float x : walk) {
    bot.root->transform().SetPosition({x, 0, 0});
    s.loop.Step(0.02f);
    s.loop.Step(0.02f);
    EXPECT_EQ(HitAlong({x, 1, -5}, {0, 0, 1}), limb) << "at x = " << x;
    EXPECT_EQ(HitAlong({x - 0.6f, 1, -5}, {0, 0, 1}), nullptr) << "beside x = " << x;
  }
  // An overlap, a sphere sweep and a ray that only pass by the old place.
  bot.root->transform().SetPosition({-8, 0, 0});
  s.loop.Step(0.02f);
  std::array<Collider*, 4> found{};
  EXPECT_EQ(Physics::OverlapSphere({-8, 1, 0}, 0.5f, found, 1u << L::HitBox), 1);
  EXPECT_EQ(found[0], limb);
  bot.root->transform().SetPosition({8, 0, 0});
  s.loop.Step(0.02f);
  Physics::RaycastHit hit;
  EXPECT_TRUE(Physics::SphereCast({8, 1, -5}, 0.1f, {0, 0, 1}, &hit, 20.0f, 1u << L::HitBox));
  EXPECT_EQ(hit.collider, limb);
  bot.root->transform().SetPosition({0, 0, 30});
  s.loop.Step(0.02f);
  EXPECT_EQ(HitAlong({0, 1, 0}, {0, 0, 1}, 40.0f), limb);
}

// A crowd with more waiting limbs than a query scans: the first query pushes them all, and every
// later query of the step still finds each body where it is now.
TEST(PhysicsLazyPush, ACrowdIsFoundWhereItIsNow) {
  Scene s;
  constexpr int kBots = 600;
  std::vector<Scene::Bot> crowd;
  for (int i = 0; i < kBots; ++i) crowd.push_back(s.AddBot({2.0f * i, 0, 0}));
  s.loop.Step(0.02f);
  for (int i = 0; i < kBots; ++i) crowd[i].root->transform().SetPosition({2.0f * i, 0, 30});
  s.loop.Step(0.02f);
  for (int i = 0; i < kBots; i += 37) {
    EXPECT_EQ(HitAlong({2.0f * i, 1, 25}, {0, 0, 1}), crowd[i].limb->GetComponent<Collider>()) << "bot " << i;
    EXPECT_EQ(HitAlong({2.0f * i, 1, -5}, {0, 0, 1}, 10.0f), nullptr) << "old place of bot " << i;
  }
}

TEST(PhysicsLazyPush, ProjectilesMeetFixedCollidersThatMovedUnderThem) {
  Scene s;
  Scene::Bot bot = s.AddBot({0, 0, 0});
  s.loop.Step(0.02f);
  // The limb moves under a ball that is about to fall; the world last had it 6 m away.
  bot.root->transform().SetPosition({6, 0, 0});
  GameObject& ball = s.AddBall({6, 3, 0});
  s.loop.Run(1.5f, 0.02f);
  EXPECT_GT(ball.transform().Position().y, 1.0f) << "the ball fell through the limb";
}

TEST(PhysicsLazyPush, ALimbLetGoStartsWhereItIsDrawn) {
  Scene s;
  Scene::Bot bot = s.AddBot({0, 0, 0});
  s.loop.Step(0.02f);
  bot.root->transform().SetPosition({5, 0, 2});
  s.loop.Step(0.02f);
  auto* rigidbody = bot.limb->GetComponent<Rigidbody>();
  rigidbody->SetUseGravity(false);
  rigidbody->SetKinematic(false);
  s.loop.Step(0.02f);
  const Vector3 at = bot.limb->transform().Position();
  EXPECT_NEAR(at.x, 5.0f, 1e-3f);
  EXPECT_NEAR(at.y, 1.0f, 1e-3f);
  EXPECT_NEAR(at.z, 2.0f, 1e-3f);
}

TEST(PhysicsLazyPush, QueryRegionReachesSpheresNearItsSegment) {
  struct Case {
    Physics::QueryRegion region;
    Vector3 centre;
    float radius;
    bool reaches;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {10, 0, 0}, 0.0f}, {5, 0.9f, 0}, 1.0f, true},    // beside the middle
      {{{0, 0, 0}, {10, 0, 0}, 0.0f}, {5, 1.1f, 0}, 1.0f, false},
      {{{0, 0, 0}, {10, 0, 0}, 0.0f}, {10.9f, 0, 0}, 1.0f, true},   // past the end, within reach
      {{{0, 0, 0}, {10, 0, 0}, 0.0f}, {-1.1f, 0, 0}, 1.0f, false},  // behind the start
      {{{0, 0, 0}, {10, 0, 0}, 0.5f}, {5, 1.4f, 0}, 1.0f, true},    // a swept sphere adds its radius
      {{{2, 2, 2}, {2, 2, 2}, 1.0f}, {2, 2, 3.9f}, 1.0f, true},     // an overlap: no length
      {{{2, 2, 2}, {2, 2, 2}, 1.0f}, {2, 2, 4.1f}, 1.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.region.Reaches(c.centre, c.radius), c.reaches)
        << "centre " << c.centre.x << "," << c.centre.y << "," << c.centre.z;
  }
}

}  // namespace
}  // namespace Engine
