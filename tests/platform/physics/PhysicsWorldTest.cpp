// The physics world without game objects: queries with masks and triggers, contact and trigger
// events, rigid-body dynamics, and handle safety.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {
namespace {

// The third argument is half extents, so {50, 0.5f, 50} at y = -0.5 is a floor whose top lies at y
// = 0. Expected positions in these tests are worked out from that. The returned handle is not
// checked here, so a refused description shows up only in the caller's later checks.
BodyId AddBox(PhysicsWorld& world, Vector3 position, Vector3 half, int layer = Layer::Default,
              bool trigger = false, BodyType type = BodyType::Static) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(half);
  d.position = position;
  d.layer = layer;
  d.isTrigger = trigger;
  d.type = type;
  return world.AddBody(d);
}

// This makes a dynamic body on the default layer, so it falls from the first step unless the test
// turns gravity off. There is no layer or type parameter: callers that need another call SetLayer
// or SetType afterwards.
BodyId AddSphere(PhysicsWorld& world, Vector3 position, float radius, float mass = 1.0f) {
  BodyDesc d;
  d.shape = ShapeDesc::Sphere(radius);
  d.type = BodyType::Dynamic;
  d.mass = mass;
  d.position = position;
  return world.AddBody(d);
}

// A floor, a wall at z = 10 (Default), a bot body at z = 5 (AI), a trigger at z = 3, and a
// marker on "Ignore Raycast" at z = 2.
struct QueryScene {
  PhysicsWorld world;
  // These stay separate members of the same type so that a case table can name one by pointer to
  // member before any scene exists.
  BodyId floor, wall, bot, trigger, ignored;
  QueryScene() {
    // The top is at y = 0, so the horizontal rays of the tests, cast at y = 1, run above the floor
    // and do not meet it.
    floor = AddBox(world, {0, -0.5f, 0}, {50, 0.5f, 50});
    wall = AddBox(world, {0, 1, 10}, {5, 2, 0.5f});
    // The faces that rays from z = 0 meet follow from centre minus half depth: marker 2 - 0.3 =
    // 1.7, trigger 3 - 0.5 = 2.5, bot 5 - 0.4 = 4.6, wall 10 - 0.5 = 9.5. Moving or resizing a
    // body here changes the distances expected below.
    bot = AddBox(world, {0, 1, 5}, {0.4f, 0.9f, 0.4f}, Layer::AI, false, BodyType::Kinematic);
    trigger = AddBox(world, {0, 1, 3}, {1, 1, 0.5f}, Layer::Default, true);
    ignored = AddBox(world, {0, 1, 2}, {0.3f, 0.3f, 0.3f}, Layer::IgnoreRaycast);
  }
};

// One ray along +Z meets four bodies in a row, and each case removes some of them by mask, trigger
// choice or length. The nearest one left must be the hit.
TEST(PhysicsQueries, RaycastHonoursMasksAndTriggers) {
  QueryScene s;
  struct Case {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    // An empty optional means that no hit is expected; otherwise it picks the member of the scene
    // that must be hit.
    std::optional<BodyId QueryScene::*> expected;
    float distance;
  };
  const std::uint32_t defaultOnly = 1u << Layer::Default;
  const std::uint32_t aiOnly = 1u << Layer::AI;
  // The short case stops at 4.0, before the bot's face at 4.6, so it misses for its length and not
  // for its mask. The infinite one checks that an unbounded length still gives a finite, exact
  // distance.
  const Case cases[] = {
      {"default mask skips Ignore Raycast, hits trigger", kDefaultRaycastLayers,
       QueryTriggerInteraction::Collide, 100, &QueryScene::trigger, 2.5f},
      {"ignoring triggers reaches the bot", kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, 100,
       &QueryScene::bot, 4.6f},
      {"all layers hit the ignore-raycast marker", kAllLayers, QueryTriggerInteraction::Ignore, 100,
       &QueryScene::ignored, 1.7f},
      {"Default only passes the bot, hits the wall", defaultOnly, QueryTriggerInteraction::Ignore, 100,
       &QueryScene::wall, 9.5f},
      {"AI only", aiOnly, QueryTriggerInteraction::Collide, 100, &QueryScene::bot, 4.6f},
      {"too short", aiOnly, QueryTriggerInteraction::Collide, 4.0f, std::nullopt, 0},
      {"empty mask", 0u, QueryTriggerInteraction::Collide, 100, std::nullopt, 0},
      {"infinite length", defaultOnly, QueryTriggerInteraction::Ignore,
       std::numeric_limits<float>::infinity(), &QueryScene::wall, 9.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The ray starts at z = 0 with a unit direction along +Z, so the distance and the z of the hit
    // point are the same number, and one expected value checks both.
    const bool found = s.world.Raycast({0, 1, 0}, {0, 0, 1}, &hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected.has_value());
    // Without a hit there is nothing to compare, and dereferencing the empty optional below would
    // be undefined behaviour.
    if (!found) continue;
    EXPECT_EQ(hit.body, s.*(*c.expected));
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    // The normal points back against the ray, out of the box's near face.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.layer, s.world.GetLayer(hit.body));
  }
}

// Neither ray passes a trigger choice, so the world's own setting decides: first the trigger at
// 2.5 is skipped and the bot behind it is hit, then the trigger itself. The setting is changed on
// a live world and must apply to the next query.
TEST(PhysicsQueries, GlobalTriggerSettingAppliesToUseGlobal) {
  QueryScene s;
  RaycastHit hit;
  s.world.SetQueriesHitTriggers(false);
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.body, s.bot);
  s.world.SetQueriesHitTriggers(true);
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.body, s.trigger);
}

TEST(PhysicsQueries, LinecastSphereCastAndRaycastAll) {
  QueryScene s;
  RaycastHit hit;
  const auto solid = QueryTriggerInteraction::Ignore;
  // The segment ends at z = 4, short of the bot's face at 4.6; the next one ends at z = 6 and
  // crosses it. The end point therefore bounds the query, and is not just a direction.
  EXPECT_FALSE(s.world.Linecast({0, 1, 0}, {0, 1, 4}, &hit, 1u << Layer::AI, solid));
  ASSERT_TRUE(s.world.Linecast({0, 1, 0}, {0, 1, 6}, &hit, 1u << Layer::AI, solid));
  EXPECT_EQ(hit.body, s.bot);
  // Straight down onto the floor.
  ASSERT_TRUE(s.world.Linecast({20, 5, 20}, {20, -5, 20}, &hit));
  EXPECT_EQ(hit.body, s.floor);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  // A sphere of radius 0.5 passing 0.7 m beside the bot's side (x = 0.4) touches it; a ray does not.
  EXPECT_FALSE(s.world.Raycast({0.8f, 1, 0}, {0, 0, 1}, nullptr, 100, 1u << Layer::AI, solid));
  // The sphere's centre runs at x = 0.8, which is 0.4 from the side at x = 0.4. It first touches
  // the bot's front edge when sqrt(0.5² - 0.4²) = 0.3 remains to z = 4.6, so the centre has
  // travelled about 4.3. The two bounds below accept that and reject a distance taken to the face
  // itself.
  ASSERT_TRUE(s.world.SphereCast({0.8f, 1, 0}, 0.5f, {0, 0, 1}, &hit, 100, 1u << Layer::AI, solid));
  EXPECT_EQ(hit.body, s.bot);
  EXPECT_GT(hit.distance, 4.0f);
  EXPECT_LT(hit.distance, 4.6f);

  std::array<RaycastHit, 8> all;
  // The four hits must come nearest first, whatever order the world finds them in. The floor is
  // not among them because the ray runs parallel to it, 1 m above.
  const int n = s.world.RaycastAll({0, 1, 0}, {0, 0, 1}, all, 100, kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(all[0].body, s.ignored);
  EXPECT_EQ(all[1].body, s.trigger);
  EXPECT_EQ(all[2].body, s.bot);
  EXPECT_EQ(all[3].body, s.wall);
  // A short buffer keeps the nearest ones.
  std::array<RaycastHit, 2> two;
  // The result is the number written, limited by the buffer. The two kept must be the marker and
  // the trigger, so the limit has to be applied by distance and not by order of discovery.
  ASSERT_EQ(s.world.RaycastAll({0, 1, 0}, {0, 0, 1}, two, 100, kAllLayers, QueryTriggerInteraction::Collide), 2);
  EXPECT_EQ(two[0].body, s.ignored);
  EXPECT_EQ(two[1].body, s.trigger);
}

// The start point has bodies ahead of it along +Z, so a miss comes from the bad input: a zero
// direction, a NaN component, a negative length, a segment without length, a sphere without
// radius. Each must return false.
TEST(PhysicsQueries, DegenerateInputsHitNothing) {
  QueryScene s;
  const float nan = std::nanf("");
  EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, nan, 1}));
  EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, nullptr, -1.0f));
  EXPECT_FALSE(s.world.Linecast({0, 1, 0}, {0, 1, 0}));
  EXPECT_FALSE(s.world.SphereCast({0, 1, 0}, 0.0f, {0, 0, 1}));
}

TEST(PhysicsQueries, OverlapSphereFindsTouchingBodies) {
  QueryScene s;
  std::array<BodyId, 8> found;
  // The sphere reaches z = 4.7, past the bot's face at 4.6. The trigger ends at 3.5, which is 0.7
  // away and out of reach for a radius of 0.5.
  int n = s.world.OverlapSphere({0, 1, 4.2f}, 0.5f, found, 1u << Layer::AI);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(found[0], s.bot);
  n = s.world.OverlapSphere({0, 1, 4.2f}, 0.5f, found, kAllLayers, QueryTriggerInteraction::Ignore);
  EXPECT_EQ(n, 1);
  // With radius 1.0 the trigger, 0.7 away, comes in, and the floor lies exactly 1 m below the
  // centre. The count of 3 depends on bare touching being counted as an overlap.
  n = s.world.OverlapSphere({0, 1, 4.2f}, 1.0f, found, kAllLayers, QueryTriggerInteraction::Collide);
  EXPECT_EQ(n, 3);  // bot, trigger, floor
  EXPECT_FALSE(s.world.CheckSphere({0, 3, 30}, 1.0f));
  EXPECT_TRUE(s.world.CheckSphere({0, 0.2f, 30}, 0.5f));
}

// Every shape kind is reported as itself, including shapes Bullet tests with the pair swapped:
// a box with a centre offset (a compound inside), a triangle mesh, capsules and cylinders.
TEST(PhysicsQueries, OverlapSphereNamesEveryKindOfShape) {
  PhysicsWorld world;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  struct Case {
    const char* name;
    ShapeDesc shape;
    Vector3 bodyAt;
    Vector3 probeAt;
  };
  ShapeDesc offsetBox = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
  offsetBox.center = {0, 1, 0};
  ShapeDesc offsetCapsule = ShapeDesc::Capsule(0.4f, 1.8f);
  offsetCapsule.center = {0, 0.9f, 0};
  // The bodies all stay in the same world, so they stand at least 10 m apart along X. Each probe
  // must find exactly one body, and a new case placed near another would break that count.
  const Case cases[] = {
      {"triangle mesh", ShapeDesc::Mesh(mesh), {0, 0, 0}, {0, 0.2f, 0}},
      {"box with a centre offset", offsetBox, {20, 0, 0}, {20, 1, 0}},
      {"capsule with a centre offset", offsetCapsule, {30, 0, 0}, {30, 1.5f, 0}},
      {"capsule", ShapeDesc::Capsule(0.4f, 1.8f), {40, 0.9f, 0}, {40, 1, 0}},
      {"cylinder", ShapeDesc::Cylinder(0.5f, 2.0f), {60, 1, 0}, {60, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BodyDesc d;
    d.shape = c.shape;
    d.position = c.bodyAt;
    const BodyId id = world.AddBody(d);
    ASSERT_TRUE(id);
    std::array<BodyId, 4> found{};
    ASSERT_EQ(world.OverlapSphere(c.probeAt, 0.5f, found), 1);
    EXPECT_EQ(found[0], id);
  }
}

// Both boxes have the same description, so nothing but the handle tells them apart. A stale handle
// must be harmless to whatever body came after it: calls through it are ignored, and it does not
// compare equal to the new one.
TEST(PhysicsBodies, RemovedBodyHandlesGoStale) {
  PhysicsWorld world;
  const BodyId first = AddBox(world, {0, 0, 0}, {1, 1, 1});
  world.RemoveBody(first);
  const BodyId second = AddBox(world, {0, 0, 0}, {1, 1, 1});
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_NE(first, second);
  world.SetPose(first, {5, 5, 5}, Quaternion(1, 0, 0, 0));  // ignored, must not move `second`
  EXPECT_EQ(world.GetPosition(second), Vector3(0.0f));
  EXPECT_EQ(world.BodyCount(), 1u);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.body, second);
  // Grenades and pick-ups churn one slot thousands of times: the old handle stays dead.
  world.RemoveBody(second);
  // The check is inside the loop because a reuse count that wrapped round could make the old
  // handle match for a single round and then fail again, which a check after the loop would miss.
  for (int i = 0; i < 5000; ++i) {
    const BodyId churned = AddBox(world, {0, 0, 0}, {1, 1, 1});
    ASSERT_FALSE(world.IsValid(first)) << "after " << i << " reuses";
    world.RemoveBody(churned);
  }
}

// A refused body gives a handle that tests false and leaves the body count at 0. The three causes
// are a box with no height, a dynamic body with no mass, and a mesh whose index 7 points past its
// three vertices.
TEST(PhysicsBodies, UnusableDescriptionsAreRefused) {
  PhysicsWorld world;
  // The capture has to exist before the bodies are added, since the mesh error is logged during
  // AddBody.
  LogCapture log;
  BodyDesc flat;
  flat.shape = ShapeDesc::Box({1, 0, 1});
  EXPECT_FALSE(world.AddBody(flat));
  BodyDesc massless;
  massless.type = BodyType::Dynamic;
  massless.mass = 0.0f;
  EXPECT_FALSE(world.AddBody(massless));
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh->indices = {0, 1, 7};
  BodyDesc broken;
  broken.shape = ShapeDesc::Mesh(mesh);
  EXPECT_FALSE(world.AddBody(broken));
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "mesh index out of range"));
}

TEST(PhysicsBodies, MeshColliderIsHitFromBothSides) {
  PhysicsWorld world;
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  // Both triangles are wound so that their geometric normal points up. The ray from below still
  // expects a normal of -1, so the reported normal is turned to face the ray and does not simply
  // follow the winding.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  BodyDesc d;
  d.shape = ShapeDesc::Mesh(mesh);
  d.position = {0, 1, 0};
  const BodyId ground = world.AddBody(d);
  ASSERT_TRUE(ground);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({1, 5, 1}, {0, -1, 0}, &hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ASSERT_TRUE(world.Raycast({1, -5, 1}, {0, 1, 0}, &hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  EXPECT_FALSE(world.Raycast({6, 5, 1}, {0, -1, 0}));
}

// ---------------------------------------------------------------------------------------------

struct EventLog {
  std::vector<ContactEvent> events;
  // Call this once after each Step. The tests expect exactly one enter over many steps, which
  // holds only if the world's list covers the latest step; calling it twice for one step would
  // count the same events twice.
  void Take(const PhysicsWorld& world) {
    for (const ContactEvent& e : world.Events()) events.push_back(e);
  }
  // Either order of the pair counts, so callers need not know which body the world reports as a
  // and which as b.
  int Count(ContactEvent::Kind kind, BodyId x, BodyId y) const {
    int n = 0;
    for (const ContactEvent& e : events) {
      if (e.kind == kind && ((e.a == x && e.b == y) || (e.a == y && e.b == x))) ++n;
    }
    return n;
  }
};

// One solid in two forms, as a map gives its geometry: the upper slab only queries find, the lower
// one only the simulation meets. Every query sees the upper one alone; a ball falls through it and
// lands on the lower one, which it reports as its contact.
TEST(PhysicsBodies, QueriesAndTheSimulationEachMeetTheirOwnForm) {
  // The upper slab fills y = 1 to 2 and the lower one y = -1 to 0. A ball stopped by the upper
  // slab would rest at 2.25, and one that passes through it rests at 0.25, so its final height
  // tells which form it met.
  PhysicsWorld world;
  BodyDesc slab;
  slab.shape = ShapeDesc::Box({5, 0.5f, 5});
  slab.position = {0, 1.5f, 0};
  slab.role = BodyRole::QueriesOnly;
  const BodyId queried = world.AddBody(slab);
  slab.position = {0, -0.5f, 0};
  slab.role = BodyRole::SimulationOnly;
  const BodyId simulated = world.AddBody(slab);

  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({1, 5, 1}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.body, queried);
  std::array<RaycastHit, 4> hits;
  ASSERT_EQ(world.RaycastAll({1, 5, 1}, {0, -1, 0}, hits), 1);
  EXPECT_EQ(hits[0].body, queried);
  ASSERT_TRUE(world.SphereCast({1, 5, 1}, 0.3f, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.body, queried);
  // The ray starts in the gap between the slabs and points down, so the lower slab is the only
  // thing it could find.
  EXPECT_FALSE(world.Raycast({1, 0.5f, 1}, {0, -1, 0}, nullptr, 5.0f)) << "the simulated slab is found";
  EXPECT_FALSE(world.CheckSphere({1, -0.5f, 1}, 0.2f));
  std::array<BodyId, 4> overlaps;
  // The sphere reaches down to y = -0.2, into the lower slab as well, so the count of 1 shows that
  // the role filters out a body that really overlaps.
  ASSERT_EQ(world.OverlapSphere({1, 1, 1}, 1.2f, overlaps), 1);
  EXPECT_EQ(overlaps[0], queried);
  // On another layer it stays out of queries.
  world.SetLayer(simulated, Layer::Water);
  EXPECT_FALSE(world.CheckSphere({1, -0.5f, 1}, 0.2f));
  world.SetLayer(simulated, Layer::Default);

  const BodyId ball = AddSphere(world, {1, 4, 1}, 0.25f);
  EventLog log;
  for (int i = 0; i < 150; ++i) {
    world.Step();
    log.Take(world);
  }
  EXPECT_NEAR(world.GetPosition(ball).y, 0.25f, 0.02f);
  EXPECT_EQ(log.Count(ContactEvent::Kind::CollisionEnter, ball, simulated), 1);
  EXPECT_EQ(log.Count(ContactEvent::Kind::CollisionEnter, ball, queried), 0);
}

// The zone fills y = 4 to 6 and the ball starts above it, so one fall gives an enter, an exit and
// then a landing. No collision exit may follow: settling on the floor must not break and remake
// the contact.
TEST(PhysicsEvents, FallingBodyEntersAndLeavesTriggerThenLands) {
  PhysicsWorld world;
  const BodyId floor = AddBox(world, {0, -0.5f, 0}, {10, 0.5f, 10});
  const BodyId zone = AddBox(world, {0, 5, 0}, {2, 1, 2}, Layer::Default, true);
  const BodyId ball = AddSphere(world, {0, 10, 0}, 0.25f);
  EventLog log;
  for (int i = 0; i < 150; ++i) {
    world.Step();
    log.Take(world);
  }
  EXPECT_EQ(log.Count(ContactEvent::Kind::TriggerEnter, zone, ball), 1);
  EXPECT_EQ(log.Count(ContactEvent::Kind::TriggerExit, zone, ball), 1);
  EXPECT_EQ(log.Count(ContactEvent::Kind::CollisionEnter, floor, ball), 1);
  EXPECT_EQ(log.Count(ContactEvent::Kind::CollisionExit, floor, ball), 0);
  // The trigger never blocks: the ball rests on the floor, not on the zone.
  EXPECT_NEAR(world.GetPosition(ball).y, 0.25f, 0.02f);
  // The first floor contact carries the impact speed.
  for (const ContactEvent& e : log.events) {
    if (e.kind == ContactEvent::Kind::CollisionEnter) {
      // The absolute value is taken because the sign of a relative velocity depends on which body
      // is a.
      EXPECT_GT(std::fabs(e.relativeVelocity.y), 5.0f);
      EXPECT_GT(e.impulse, 0.0f);
    }
  }
}

// More resting contacts than the world keeps pooled: the rest come from the heap and hold as well.
TEST(PhysicsEvents, ContactsBeyondThePooledOnesStillHold) {
  PhysicsWorld world;
  AddBox(world, {0, -0.5f, 0}, {40, 0.5f, 40});
  std::vector<BodyId> balls;
  // This makes 30 x 30 = 900 balls, 2 m apart from -29 to 29, well inside the floor's ±40. They do
  // not touch each other, so each holds its own contact with the floor, and a lost contact shows
  // as a ball below 0.25.
  for (int x = 0; x < 30; ++x) {
    for (int z = 0; z < 30; ++z) balls.push_back(AddSphere(world, {x * 2.0f - 29.0f, 0.3f, z * 2.0f - 29.0f}, 0.25f));
  }
  for (int i = 0; i < 60; ++i) world.Step();
  for (const BodyId ball : balls) ASSERT_NEAR(world.GetPosition(ball).y, 0.25f, 0.02f);
}

// Neither body is dynamic, yet their overlap must be reported. The walker goes from z = 0 to 10 in
// steps of 0.1, right through the zone at z = 4 to 6, so it enters once and leaves once.
TEST(PhysicsEvents, KinematicBodyTriggersStaticZoneAndRemovalIsSilent) {
  PhysicsWorld world;
  const BodyId zone = AddBox(world, {0, 1, 5}, {1, 1, 1}, Layer::Default, true);
  BodyDesc d;
  d.shape = ShapeDesc::Capsule(0.4f, 1.8f);
  d.type = BodyType::Kinematic;
  d.layer = Layer::Player;
  d.position = {0, 1, 0};
  const BodyId walker = world.AddBody(d);
  EventLog log;
  for (int i = 0; i <= 100; ++i) {
    // The move comes before the step, so that the step sees the new place and its events match it.
    world.MoveKinematic(walker, {0, 1, 0.1f * static_cast<float>(i)}, Quaternion(1, 0, 0, 0));
    world.Step();
    log.Take(world);
  }
  EXPECT_EQ(log.Count(ContactEvent::Kind::TriggerEnter, zone, walker), 1);
  EXPECT_EQ(log.Count(ContactEvent::Kind::TriggerExit, zone, walker), 1);

  // Standing inside, then removed: no exit is reported for the removed body.
  EventLog second;
  world.MoveKinematic(walker, {0, 1, 5}, Quaternion(1, 0, 0, 0));
  world.Step();
  second.Take(world);
  ASSERT_EQ(second.Count(ContactEvent::Kind::TriggerEnter, zone, walker), 1);
  world.RemoveBody(walker);
  world.Step();
  second.Take(world);
  EXPECT_EQ(second.Count(ContactEvent::Kind::TriggerExit, zone, walker), 0);
}

// A moved limb whose motion nobody feels: queries find it where it was last moved, a projectile
// landing on it is stopped and reported, and it still falls once it turns dynamic.
TEST(PhysicsEvents, KinematicBodyWithoutMotionIsMetAsAnObstacle) {
  PhysicsWorld world;
  BodyDesc d;
  d.shape = ShapeDesc::Box({0.5f, 0.1f, 0.5f});
  d.type = BodyType::Kinematic;
  d.layer = Layer::HitBox;
  d.carriesMotion = false;
  // The mass matters once the limb turns dynamic at the end of the test.
  d.mass = 2.0f;
  d.position = {0, 1, 0};
  const BodyId limb = world.AddBody(d);
  world.MoveKinematic(limb, {0, 1, 5}, Quaternion(1, 0, 0, 0));
  RaycastHit hit;
  // No step has run since the move, so queries must already find the limb at z = 5, and the next
  // ray must find nothing at its old place.
  ASSERT_TRUE(world.Raycast({0, 5, 5}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.body, limb);
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, &hit));

  const BodyId ball = AddSphere(world, {0, 3, 5}, 0.2f);
  world.SetLayer(ball, Layer::Projectile);
  EventLog log;
  for (int i = 0; i < 100; ++i) {
    world.Step();
    log.Take(world);
  }
  EXPECT_EQ(log.Count(ContactEvent::Kind::CollisionEnter, limb, ball), 1);
  // The limb's top is at 1 + 0.1 and the ball's radius is 0.2, so it rests at 1.3. The limb itself
  // must stay at 1.0: a kinematic body is not pushed by what lands on it.
  EXPECT_NEAR(world.GetPosition(ball).y, 1.3f, 0.03f);
  EXPECT_NEAR(world.GetPosition(limb).y, 1.0f, 1e-4f);

  world.SetType(limb, BodyType::Dynamic);
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_LT(world.GetPosition(limb).y, 0.9f);
}

// The shelf's top is at 2.1, so a ball of radius 0.2 rests at 2.3 on it or at 0.2 on the floor.
// The floor is on the default layer in every case, so a ball that passes the shelf is still
// caught.
TEST(PhysicsEvents, IgnoredPairsAndLayerMatrixPassThrough) {
  struct Case {
    const char* name;
    int ballLayer;
    bool ignorePair;
    bool landsOnShelf;
  };
  const Case cases[] = {
      {"default layers collide", Layer::Default, false, true},
      {"ignored pair falls through", Layer::Default, true, false},
      {"ragdoll passes through AI", Layer::Ragdoll, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddBox(world, {0, -0.5f, 0}, {10, 0.5f, 10});
    const BodyId shelf = AddBox(world, {0, 2, 0}, {1, 0.1f, 1}, Layer::AI);
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.2f);
    d.type = BodyType::Dynamic;
    d.layer = c.ballLayer;
    d.position = {0, 4, 0};
    const BodyId ball = world.AddBody(d);
    if (c.ignorePair) world.IgnoreCollision(ball, shelf);
    for (int i = 0; i < 150; ++i) world.Step();
    const float y = world.GetPosition(ball).y;
    EXPECT_NEAR(y, c.landsOnShelf ? 2.3f : 0.2f, 0.05f);
  }
}

TEST(PhysicsEvents, UnignoringRestoresCollisionAndRemovalUnlinks) {
  PhysicsWorld world;
  const BodyId floor = AddBox(world, {0, -0.5f, 0}, {10, 0.5f, 10});
  BodyId ball = AddSphere(world, {0, 1, 0}, 0.2f);
  world.IgnoreCollision(ball, floor);
  // The pair is asked for in the opposite order to the one it was set in: ignoring works both
  // ways.
  EXPECT_TRUE(world.IsIgnoringCollision(floor, ball));
  world.IgnoreCollision(ball, floor, false);
  EXPECT_FALSE(world.IsIgnoringCollision(floor, ball));
  for (int i = 0; i < 100; ++i) world.Step();
  EXPECT_NEAR(world.GetPosition(ball).y, 0.2f, 0.05f);
  // A body removed while ignored must not leave its partner ignoring the slot's next owner.
  world.IgnoreCollision(ball, floor);
  world.RemoveBody(ball);
  ball = AddSphere(world, {0, 1, 0}, 0.2f);
  for (int i = 0; i < 100; ++i) world.Step();
  EXPECT_NEAR(world.GetPosition(ball).y, 0.2f, 0.05f);
}

// ---------------------------------------------------------------------------------------------

TEST(PhysicsDynamics, ForceModesChangeVelocityAsDefined) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, body of 2 kg, vector of 10 along X, step 0.02 s
  };
  // Force and Impulse are divided by the 2 kg mass, while Force and Acceleration are multiplied by
  // the 0.02 s step. That gives speeds of 0.1, 0.2, 5 and 10.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    const BodyId body = AddSphere(world, {0, 0, 0}, 0.5f, 2.0f);
    world.AddForce(body, {10, 0, 0}, c.mode);
    world.Step();
    EXPECT_NEAR(world.GetVelocity(body).x, c.expectedSpeed, 1e-3f);
    // Forces last one step only.
    world.Step();
    // A force left in place would give 0.2 here instead of 0.1.
    EXPECT_NEAR(world.GetVelocity(body).x, c.expectedSpeed, 1e-3f);
  }
}

TEST(PhysicsDynamics, TorqueAndRelativeTorque) {
  PhysicsWorld world;
  world.SetGravity({0, 0, 0});
  BodyDesc d;
  d.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
  d.type = BodyType::Dynamic;
  // Angular drag would take a little off the spin within the step and blur the exact values below.
  d.angularDrag = 0.0f;
  d.rotation = AngleAxis(90.0f, Vec3::Forward);  // body X axis points along world Y
  const BodyId relative = world.AddBody(d);
  d.position = {5, 0, 0};
  const BodyId absolute = world.AddBody(d);
  // The body is turned 90 degrees about Z, so its own X axis is world Y and the spin must appear
  // in wr.y. Treated as a world torque, it would appear in wr.x.
  world.AddRelativeTorque(relative, {2, 0, 0}, ForceMode::VelocityChange);
  world.AddTorque(absolute, {0, 0, 3}, ForceMode::VelocityChange);
  world.Step();
  const Vector3 wr = world.GetAngularVelocity(relative);
  EXPECT_NEAR(wr.y, 2.0f, 1e-3f);
  EXPECT_NEAR(wr.x, 0.0f, 1e-3f);
  EXPECT_NEAR(world.GetAngularVelocity(absolute).z, 3.0f, 1e-3f);
}

TEST(PhysicsDynamics, ExplosionForceFallsOffAndLifts) {
  PhysicsWorld world;
  world.SetGravity({0, 0, 0});
  const BodyId near = AddSphere(world, {2, 0, 0}, 0.5f);
  const BodyId far = AddSphere(world, {6, 0, 0}, 0.5f);
  const BodyId outside = AddSphere(world, {20, 0, 0}, 0.5f);
  // The falloff uses the distance to the sphere's surface, 2 - 0.5 = 1.5 for the near one. With a
  // mass of 1 the impulse equals the speed, and since the lengths match the plain falloff, the
  // upwards modifier turns the push without making it stronger. The outside sphere is 19.5 away,
  // beyond the radius of 10, and must stay exactly still.
  for (BodyId b : {near, far, outside}) world.AddExplosionForce(b, 10.0f, {0, 0, 0}, 10.0f, 1.0f, ForceMode::Impulse);
  world.Step();
  const Vector3 vn = world.GetVelocity(near);
  const Vector3 vf = world.GetVelocity(far);
  EXPECT_GT(vn.x, 0.0f);
  EXPECT_GT(vn.y, 0.0f);  // the upwards modifier lifts
  // Magnitude 10 * (1 - 1.5 / 10) at the near sphere, 10 * (1 - 5.5 / 10) at the far one.
  EXPECT_NEAR(glm::length(vn), 8.5f, 0.05f);
  EXPECT_NEAR(glm::length(vf), 4.5f, 0.05f);
  EXPECT_EQ(world.GetVelocity(outside), Vector3(0.0f));
}

// Turning a body kinematic stops both gravity and forces, and turning it dynamic again must bring
// gravity back, which the last check reads from its height.
TEST(PhysicsDynamics, KinematicBodiesIgnoreForcesAndGravityCanBeOff) {
  PhysicsWorld world;
  const BodyId floating = AddSphere(world, {0, 5, 0}, 0.5f);
  world.SetUseGravity(floating, false);
  const BodyId mover = AddSphere(world, {3, 5, 0}, 0.5f);
  world.SetType(mover, BodyType::Kinematic);
  world.AddForce(mover, {100, 0, 0}, ForceMode::Impulse);
  for (int i = 0; i < 50; ++i) world.Step();
  EXPECT_NEAR(world.GetPosition(floating).y, 5.0f, 1e-4f);
  EXPECT_NEAR(world.GetPosition(mover).x, 3.0f, 1e-4f);
  world.SetType(mover, BodyType::Dynamic);
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_LT(world.GetPosition(mover).y, 5.0f);
}

TEST(PhysicsDynamics, GrenadeBouncesRollsAndComesToRest) {
  PhysicsWorld world;
  AddBox(world, {0, -0.5f, 0}, {50, 0.5f, 50});
  BodyDesc d;
  d.shape = ShapeDesc::Sphere(0.06f);
  d.type = BodyType::Dynamic;
  d.mass = 0.4f;
  d.position = {0, 1.5f, 0};
  d.material.bounciness = 0.5f;
  d.material.friction = 0.6f;
  // On flat ground sliding friction alone lets a ball go on rolling, so rolling friction is what
  // helps it come to rest within the loop.
  d.material.rollingFriction = 0.02f;
  // At 4 m/s the grenade covers 0.08 m in a step, more than its radius of 0.06.
  d.continuousCollision = true;
  d.layer = Layer::Projectile;
  const BodyId grenade = world.AddBody(d);
  world.SetVelocity(grenade, {4, 2, 0});
  int bounces = 0;
  float previousVy = world.GetVelocity(grenade).y;
  bool rolled = false;
  int restStep = -1;
  for (int i = 0; i < 1000 && restStep < 0; ++i) {
    world.Step();
    const Vector3 v = world.GetVelocity(grenade);
    const Vector3 p = world.GetPosition(grenade);
    // A bounce is a clear fall in one step followed by a clear rise in the next. The thresholds
    // keep the small jitter of a settling ball from counting, and previousVy may be updated only
    // after this test.
    if (previousVy < -0.5f && v.y > 0.2f) ++bounces;
    previousVy = v.y;
    ASSERT_GT(p.y, 0.0f) << "fell through the floor at step " << i;
    if (p.y < 0.07f && v.x > 0.3f && std::fabs(v.y) < 0.1f) rolled = true;
    // Both speeds must be low, since a ball can spin in place. Setting restStep also ends the
    // loop; if it stays at -1, the grenade did not come to rest in 1000 steps.
    if (glm::length(v) < 0.01f && glm::length(world.GetAngularVelocity(grenade)) < 0.05f) restStep = i;
  }
  EXPECT_GE(bounces, 1);
  EXPECT_TRUE(rolled);
  ASSERT_GE(restStep, 0) << "still moving after 20 s";
  EXPECT_NEAR(world.GetPosition(grenade).y, 0.06f, 0.01f);
  EXPECT_GT(world.GetPosition(grenade).x, 2.0f);
}

// Which layers a step can touch follows every change that makes a body act in it or stop.
TEST(PhysicsLazyBodies, ActingLayersFollowTypeTriggerLayerAndEnabling) {
  PhysicsWorld world;
  const std::uint32_t hitBoxes = 1u << Layer::HitBox;
  const std::uint32_t projectiles = 1u << Layer::Projectile;
  const BodyId limb = AddBox(world, {0, 1, 0}, {0.2f, 0.2f, 0.2f}, Layer::HitBox);
  // A fixed solid body does not act in a step, so with the limb alone no layer acts and none is
  // touched.
  EXPECT_EQ(world.ActingLayers(), 0u);
  EXPECT_EQ(world.LayersTouchedByStep() & hitBoxes, 0u);
  const BodyId ball = AddSphere(world, {3, 1, 0}, 0.1f);
  world.SetLayer(ball, Layer::Projectile);
  EXPECT_EQ(world.ActingLayers(), projectiles);
  // The limb is still static, but its layer now counts as touched because the acting ball is on a
  // layer that collides with it.
  EXPECT_EQ(world.LayersTouchedByStep() & hitBoxes, hitBoxes);
  std::array<Bounds, 2> bounds{};
  ASSERT_EQ(world.ActingBounds(projectiles, bounds), 1);
  // The ball covers x = 2.9 to 3.1, and the bounds must be strictly wider than that, not merely
  // equal.
  EXPECT_LT(bounds[0].min.x, 2.9f);
  EXPECT_GT(bounds[0].max.x, 3.1f);
  EXPECT_EQ(world.ActingBounds(hitBoxes, bounds), 0);
  world.SetEnabled(ball, false);
  EXPECT_EQ(world.ActingLayers(), 0u);
  // The ball is enabled again first, so that the 0 after the next call comes from its static type
  // and not from its being disabled.
  world.SetEnabled(ball, true);
  world.SetType(ball, BodyType::Static);
  EXPECT_EQ(world.ActingLayers(), 0u);
  world.SetTrigger(ball, true);  // a fixed trigger senses what lies in it
  EXPECT_EQ(world.ActingLayers(), projectiles);
  world.RemoveBody(ball);
  EXPECT_EQ(world.ActingLayers(), 0u);
  world.SetType(limb, BodyType::Kinematic);  // kinematic bodies carry their motion by default
  EXPECT_EQ(world.ActingLayers(), hitBoxes);
  // The reach is the distance from the centre to a corner, sqrt(3) * 0.2 = 0.346 for this box.
  EXPECT_NEAR(world.ShapeReach(limb), std::sqrt(3.0f) * 0.2f, 0.01f);
}

}  // namespace
}  // namespace Engine::Physics
