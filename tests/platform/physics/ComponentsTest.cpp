// Physics components on game objects driven by the frame loop: bodies follow transforms and back,
// callbacks reach the components of both objects, scene queries report colliders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"

namespace Engine {
namespace {

// Exercises colliders, rigidbodies and the character controller through game objects instead of
// raw bodies. Five of the six tests build a Scene, which registers its PhysicsScene with a
// FrameLoop, fill it with boxes, advance it with Run or Step or move a controller directly, and
// then check transforms, queries or the shared log. Recorder supplies that log: it turns callbacks
// into text lines naming its own object first, so the two sides of one contact can be told apart.
// Its log pointer starts null and must be set before a callback arrives.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { log->push_back(gameObject().Name() + " trigger+ " + other.gameObject().Name()); }
  void OnTriggerExit(Collider& other) override { log->push_back(gameObject().Name() + " trigger- " + other.gameObject().Name()); }
  void OnCollisionEnter(const Collision& c) override {
    log->push_back(gameObject().Name() + " hit " + c.gameObject->Name());
    lastSpeed = glm::length(c.relativeVelocity);
  }
  // Overwritten by each new contact, so it holds the speed of the latest hit, not the hardest.
  float lastSpeed = 0.0f;
};

struct Scene {
  World world;
  PhysicsScene physics;
  // Takes the world above it, so world has to stay declared before it.
  FrameLoop loop{world};
  std::vector<std::string> log;
  Scene() { loop.AddSystem(physics); }
  // Position is the centre and size the full extent: a floor at y -0.5 with height 1 has its top
  // at y 0.
  GameObject& Box(const char* name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.RefreshShape();
    box.SetTrigger(trigger);
    go.AddComponent<Recorder>().log = &log;
    return go;
  }
  // Matches whole lines only, so names, verb and order must agree exactly.
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST(PhysicsComponents, FallingBallCrossesTriggerLandsAndReportsToBothSides) {
  Scene s;
  s.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // Spans y 2.5 to 3.5, so the ball of radius 0.25 starts touching it with its centre at 3.75 and
  // has left it by 2.25, well above the floor.
  s.Box("Zone", {0, 3, 0}, {2, 1, 2}, true);
  GameObject& ball = GameObject::Create("Ball");
  ball.transform().SetPosition({0, 6, 0});
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.radius = 0.25f;
  sphere.RefreshShape();
  ball.AddComponent<Rigidbody>();
  auto& recorder = ball.AddComponent<Recorder>();
  recorder.log = &s.log;
  s.loop.Run(3.0f, 1.0f / 60.0f);
  EXPECT_TRUE(s.Logged("Zone trigger+ Ball"));
  EXPECT_TRUE(s.Logged("Ball trigger+ Zone"));
  EXPECT_TRUE(s.Logged("Zone trigger- Ball"));
  EXPECT_TRUE(s.Logged("Floor hit Ball"));
  EXPECT_TRUE(s.Logged("Ball hit Floor"));
  EXPECT_GT(recorder.lastSpeed, 5.0f);
  // The simulated body moved its object.
  EXPECT_NEAR(ball.transform().Position().y, 0.25f, 0.03f);
}

TEST(PhysicsComponents, MovedStaticCollidersFollowTheirObjectAndQueriesNameThem) {
  Scene s;
  GameObject& wall = s.Box("Wall", {0, 1, 5}, {4, 2, 0.5f});
  wall.SetLayer(Physics::Layer::AI);
  // The layer is read when the collider is enabled.
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  wall.GetComponent<BoxCollider>()->SetEnabled(true);
  s.loop.Step(0.02f);
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
  // The wall has a collider but no Rigidbody, so there is none to report.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, &hit, 100, 1u << Physics::Layer::Default));
  wall.transform().SetPosition({0, 1, 8});
  // The step comes between moving the object and querying, giving the collider a frame to follow.
  // The near face goes from 4.75 to 7.75.
  s.loop.Step(0.02f);
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
  // A disabled collider is not found; a destroyed one neither.
  wall.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  wall.SetActive(true);
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  Destroy(wall);
  s.loop.Step(0.02f);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
}

TEST(PhysicsComponents, SphereQueriesNameAsManyCollidersAsTheCallerTakes) {
  Scene s;
  constexpr int kBoxes = 300;  // more than any fixed buffer inside the query might hold
  // Lays out 20 columns by 15 rows, 0.5 m apart. The farthest centre is about 6.4 m from the query
  // point, so a 20 m sphere takes in every box.
  for (int i = 0; i < kBoxes; ++i) {
    s.Box("Crowd", {static_cast<float>(i % 20) * 0.5f, 0.0f, static_cast<float>(i / 20) * 0.5f}, {0.2f, 0.2f, 0.2f});
  }
  s.loop.Step(0.02f);
  std::vector<Collider*> found(400);
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 4}, 20.0f, found), kBoxes);
  std::vector<Collider*> few(10);
  // The result is capped by the caller's buffer: 10 slots give 10, although 300 boxes match.
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 4}, 20.0f, few), 10);
}

TEST(PhysicsComponents, CharacterControllerMovesItsObjectAndBlocksOnWalls) {
  Scene s;
  s.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  s.Box("Wall", {0, 1, 5}, {4, 2, 0.5f});
  GameObject& player = GameObject::Create("Player");
  player.SetLayer(Physics::Layer::Player);
  player.transform().SetPosition({0, 0.05f, 0});
  auto& controller = player.AddComponent<CharacterController>();
  // Asks for 10 m along Z in total, enough to pass the wall if nothing blocked. The downward part
  // keeps the capsule pressed to the floor. No loop step is needed, since Move updates the object
  // itself.
  for (int i = 0; i < 100; ++i) controller.Move({0, -0.2f, 0.1f});
  EXPECT_NEAR(player.transform().Position().z, 5 - 0.25f - 0.4f, 0.05f);
  EXPECT_TRUE(controller.IsGrounded());
  Physics::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, &hit, 100, 1u << Physics::Layer::Player));
  EXPECT_EQ(hit.collider, &controller);
  // Placing the object (a respawn) moves the capsule with it.
  player.transform().SetPosition({10, 0.05f, 0});
  // If Move started from the capsule's old place, x would return to about 0 instead of staying at
  // 10.
  controller.Move({0, -0.1f, 0});
  EXPECT_NEAR(player.transform().Position().x, 10.0f, 1e-3f);
}

TEST(PhysicsComponents, KinematicToggleAndExplosionThroughRigidbody) {
  Scene s;
  s.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& crate = s.Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto& body = crate.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  // A velocity change this large would throw a dynamic crate upwards; the unchanged height shows
  // that a kinematic one ignores it.
  body.AddForce({0, 100, 0}, Physics::ForceMode::VelocityChange);
  s.loop.Run(0.5f, 0.02f);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 1e-3f);
  body.SetKinematic(false);
  // Centred 1.5 m behind the crate on Z, so the push goes along +Z, with some lift as well.
  body.AddExplosionForce(10.0f, {0, 0, -1.5f}, 5.0f, 0.5f, Physics::ForceMode::VelocityChange);
  s.loop.Step(0.02f);
  EXPECT_GT(body.Velocity().z, 1.0f);
  EXPECT_GT(body.Velocity().y, 0.0f);
  s.loop.Run(0.3f, 0.02f);
  EXPECT_GT(crate.transform().Position().z, 0.2f);  // the object follows the body it now simulates

  // Kinematic again: the body follows the object.
  body.SetKinematic(true);
  crate.transform().SetPosition({5, 0.5f, 0});
  s.loop.Step(0.02f);
  Physics::RaycastHit hit;
  // The floor lies under this ray too, 3 m down, so hitting the crate first proves that its body
  // came along to x = 5.
  ASSERT_TRUE(Physics::Raycast({5, 3, 0}, {0, -1, 0}, &hit, 5.0f));
  EXPECT_EQ(&hit.collider->gameObject(), &crate);
}

// The newest living scene is current, whichever order scenes end in.
TEST(PhysicsComponents, CurrentSceneSurvivesScenesEndingInAnyOrder) {
  auto first = std::make_unique<PhysicsScene>();
  auto second = std::make_unique<PhysicsScene>();
  auto third = std::make_unique<PhysicsScene>();
  EXPECT_EQ(PhysicsScene::Current(), third.get());
  second.reset();  // out of order
  EXPECT_EQ(PhysicsScene::Current(), third.get());
  // Current must fall back past the already destroyed second scene to the first.
  third.reset();
  EXPECT_EQ(PhysicsScene::Current(), first.get());
  first.reset();
  EXPECT_EQ(PhysicsScene::Current(), nullptr);
  first = std::make_unique<PhysicsScene>();
  second = std::make_unique<PhysicsScene>();
  first.reset();
  second.reset();
  EXPECT_EQ(PhysicsScene::Current(), nullptr);
}

}  // namespace
}  // namespace Engine
