// Joints between bodies: they hold two bodies together, keep their limits, go with either body and
// leave the simulation while one of them is disabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {
namespace {

BodyId AddBox(PhysicsWorld& world, Vector3 position, Vector3 half, BodyType type) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(half);
  d.position = position;
  d.type = type;
  return world.AddBody(d);
}

void Simulate(PhysicsWorld& world, float seconds) {
  for (float t = 0; t < seconds; t += PhysicsWorld::kFixedStep) world.Step();
}

// A bar hanging from a fixed anchor by a ball joint at its top.
struct Pendulum {
  PhysicsWorld world;
  BodyId anchor = AddBox(world, {0, 10, 0}, Vector3(0.1f), BodyType::Static);
  BodyId bar = AddBox(world, {0.5f, 10, 0}, {0.5f, 0.05f, 0.05f}, BodyType::Dynamic);
  JointId joint;
  explicit Pendulum(JointDesc desc) {
    desc.a = anchor;
    desc.b = bar;
    desc.anchor = {0, 10, 0};
    joint = world.AddJoint(desc);
    world.SetDrag(bar, 3.0f, 3.0f);  // settles instead of swinging on
  }
};

TEST(JointTest, ABallJointHoldsABodyAtItsAnchor) {
  JointDesc desc;
  desc.axis = {1, 0, 0};
  desc.swingLimit = 180.0f;
  Pendulum p(desc);
  ASSERT_TRUE(p.joint);
  EXPECT_EQ(p.world.JointCount(), 1u);
  Simulate(p.world, 5.0f);
  // The bar hangs straight down from the anchor: its centre is half its length below it.
  const Vector3 centre = p.world.GetPosition(p.bar);
  EXPECT_NEAR(centre.x, 0.0f, 0.05f);
  EXPECT_NEAR(centre.y, 9.5f, 0.05f);
}

TEST(JointTest, AHingeKeepsItsAngleLimits) {
  // Hinge about Z: the bar may fall from horizontal by at most 30 degrees.
  JointDesc desc;
  desc.kind = JointKind::Hinge;
  desc.axis = {0, 0, 1};
  desc.minAngle = -30.0f;
  desc.maxAngle = 30.0f;
  Pendulum p(desc);
  Simulate(p.world, 3.0f);
  const Vector3 centre = p.world.GetPosition(p.bar);
  const float drop = std::asin(std::clamp((10.0f - centre.y) / 0.5f, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  EXPECT_NEAR(drop, 30.0f, 4.0f);
  EXPECT_NEAR(centre.z, 0.0f, 0.01f);  // only about the hinge's axis
}

TEST(JointTest, AJointGoesWithEitherBodyAndPausesWhileOneIsDisabled) {
  Pendulum p(JointDesc{});
  p.world.SetEnabled(p.bar, false);
  EXPECT_TRUE(p.world.IsValid(p.joint));
  p.world.Step();
  p.world.SetEnabled(p.bar, true);
  Simulate(p.world, 1.0f);
  EXPECT_NEAR(glm::length(p.world.GetPosition(p.bar) - Vector3(0, 10, 0)), 0.5f, 0.05f);

  p.world.RemoveBody(p.anchor);
  EXPECT_FALSE(p.world.IsValid(p.joint));
  EXPECT_EQ(p.world.JointCount(), 0u);
  Simulate(p.world, 1.0f);  // the bar falls freely
  EXPECT_LT(p.world.GetPosition(p.bar).y, 8.5f);
  p.world.RemoveJoint(p.joint);  // a stale id is harmless
}

// The limbs of a living body are fixed bodies joined to each other; the joints start holding once
// the limbs turn dynamic one by one, and removing one limb drops its own joints only.
TEST(JointTest, JointsBetweenFixedBodiesHoldOnceTheyTurnDynamic) {
  PhysicsWorld world;
  const BodyId anchor = AddBox(world, {0, 10, 0}, Vector3(0.1f), BodyType::Static);
  const BodyId upper = AddBox(world, {0.5f, 10, 0}, {0.5f, 0.05f, 0.05f}, BodyType::Kinematic);
  const BodyId lower = AddBox(world, {1.5f, 10, 0}, {0.5f, 0.05f, 0.05f}, BodyType::Kinematic);
  JointDesc desc;
  desc.swingLimit = 180.0f;
  desc.a = anchor;
  desc.b = upper;
  desc.anchor = {0, 10, 0};
  const JointId shoulder = world.AddJoint(desc);
  desc.a = upper;
  desc.b = lower;
  desc.anchor = {1, 10, 0};
  const JointId elbow = world.AddJoint(desc);

  world.SetType(upper, BodyType::Dynamic);
  world.SetType(lower, BodyType::Dynamic);
  world.SetDrag(upper, 3.0f, 3.0f);
  world.SetDrag(lower, 3.0f, 3.0f);
  Simulate(world, 6.0f);
  // The chain hangs straight down from the anchor.
  EXPECT_NEAR(world.GetPosition(upper).y, 9.5f, 0.1f);
  EXPECT_NEAR(world.GetPosition(lower).y, 8.5f, 0.1f);
  EXPECT_NEAR(world.GetPosition(lower).x, 0.0f, 0.1f);

  world.RemoveBody(lower);
  EXPECT_FALSE(world.IsValid(elbow));
  EXPECT_TRUE(world.IsValid(shoulder));
  EXPECT_EQ(world.JointCount(), 1u);
  world.RemoveBody(upper);
  EXPECT_FALSE(world.IsValid(shoulder));
  EXPECT_EQ(world.JointCount(), 0u);
}

TEST(JointTest, AJointNeedsTwoBodies) {
  PhysicsWorld world;
  const BodyId a = AddBox(world, {}, Vector3(0.5f), BodyType::Dynamic);
  LogCapture log;
  JointDesc desc;
  desc.a = a;
  desc.b = a;
  EXPECT_FALSE(world.AddJoint(desc));
  desc.b = BodyId{12345, 1};
  EXPECT_FALSE(world.AddJoint(desc));
  EXPECT_EQ(log.Count("[PhysicsWorld::AddJoint]"), 2u);
}

}  // namespace
}  // namespace Engine::Physics
