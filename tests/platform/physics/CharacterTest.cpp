// The character capsule and the motor on it: slopes, stairs, walls, jumping, landing, crouching.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/physics/CharacterMotor.h"

namespace Engine::Physics {
namespace {

void AddBox(PhysicsWorld& world, Vector3 centre, Vector3 half) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(half);
  d.position = centre;
  ASSERT_TRUE(world.AddBody(d));
}

// A wedge `width` wide (X), rising from height 0 at z0 to `height` at z0 + `length`.
void AddRamp(PhysicsWorld& world, float x, float z0, float width, float length, float height) {
  BodyDesc d;
  const float w = width / 2;
  d.shape = ShapeDesc::Hull({{-w, 0, 0}, {w, 0, 0}, {-w, 0, length}, {w, 0, length},
                             {-w, height, length}, {w, height, length}});
  d.position = {x, 0, z0};
  ASSERT_TRUE(world.AddBody(d));
}

// Steps `rise` high and `depth` deep, `count` of them, starting at z0, along +Z.
void AddStairs(PhysicsWorld& world, float x, float z0, int count, float rise, float depth) {
  for (int i = 0; i < count; ++i) {
    const float top = rise * static_cast<float>(i + 1);
    AddBox(world, {x, top / 2, z0 + depth * (static_cast<float>(i) + 0.5f)}, {1.0f, top / 2, depth / 2});
  }
}

struct Course {
  PhysicsWorld world;
  Course() {
    AddBox(world, {0, -0.5f, 0}, {100, 0.5f, 100});
    AddRamp(world, 0, 5, 2, 10, 10 * std::tan(glm::radians(20.0f)));   // walkable
    AddRamp(world, 6, 5, 2, 4, 4 * std::tan(glm::radians(60.0f)));     // too steep
    AddStairs(world, 12, 5, 8, 0.25f, 0.4f);
    AddBox(world, {-10, 2, 0}, {0.5f, 2, 10});  // wall across -X
    AddBox(world, {20, 1.5f, 0}, {2, 0.1f, 2});  // low ceiling: bottom at 1.4 m
  }
};

// Walks with the motor along `yaw` for `seconds` and returns the capsule position.
Vector3 Walk(CharacterMotor& motor, float yaw, float seconds, bool run = false) {
  MotorInput input;
  input.forward = 1.0f;
  input.yaw = yaw;
  input.run = run;
  for (float t = 0; t < seconds; t += PhysicsWorld::kFixedStep) motor.Update(input, PhysicsWorld::kFixedStep);
  return motor.Capsule().Position();
}

void Settle(CharacterMotor& motor, float seconds = 0.5f) {
  for (float t = 0; t < seconds; t += PhysicsWorld::kFixedStep) motor.Update({}, PhysicsWorld::kFixedStep);
}

TEST(CharacterCapsule, WalksUpWalkableSlopesAndStairsButNotSteepOnes) {
  struct Case {
    const char* name;
    float x;
    float targetZ;       // walk along +Z from z = 2 until here (or 5 s)
    bool reaches;
    float minHeight;     // height of the feet at the end; on stairs the front of the
    float maxHeight;     // capsule may already rest on the next step's edge
  };
  const Case cases[] = {
      {"20 degree ramp", 0.0f, 12.0f, true, 2.45f, 2.75f},  // 7 m up a 20 degree slope: 2.55 m
      {"60 degree wedge", 6.0f, 8.0f, false, -0.01f, 0.1f},
      {"stairs of 0.25 m", 12.0f, 7.2f, true, 1.45f, 1.8f},  // over the sixth step (top 1.5 m)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Course course;
    CharacterCapsule capsule(course.world, {}, {c.x, 0.05f, 2});
    CharacterMotor motor(capsule);
    Settle(motor);
    ASSERT_TRUE(motor.IsGrounded());
    MotorInput input;
    input.forward = 1.0f;
    for (int i = 0; i < 250 && capsule.Position().z < c.targetZ; ++i) motor.Update(input, PhysicsWorld::kFixedStep);
    const Vector3 end = capsule.Position();
    EXPECT_EQ(end.z >= c.targetZ, c.reaches) << end.z;
    EXPECT_GE(end.y, c.minHeight);
    EXPECT_LE(end.y, c.maxHeight);
    EXPECT_NEAR(end.x, c.x, 0.01f);
  }
}

TEST(CharacterCapsule, StaysOnTheGroundWalkingDownStairs) {
  Course course;
  CharacterCapsule capsule(course.world, {}, {12, 2.05f, 8.0f});  // on the top step
  CharacterMotor motor(capsule);
  Settle(motor);
  ASSERT_TRUE(motor.IsGrounded());
  MotorInput input;
  input.forward = 1.0f;
  input.yaw = glm::pi<float>();  // down the stairs, towards -Z
  int airborne = 0;
  for (int i = 0; i < 100; ++i) {
    motor.Update(input, PhysicsWorld::kFixedStep);
    if (!motor.IsGrounded()) ++airborne;
  }
  EXPECT_NEAR(capsule.Position().y, 0.0f, 0.05f);
  EXPECT_LE(airborne, 2);
}

TEST(CharacterCapsule, WallsStopAndSlide) {
  Course course;
  CharacterCapsule capsule(course.world, {}, {-7, 0.05f, 0});
  CharacterMotor motor(capsule);
  Settle(motor);
  // Straight at the wall (its face at x = -9.5): stopped a radius away.
  Vector3 end = Walk(motor, -glm::half_pi<float>(), 2.0f);
  EXPECT_NEAR(end.x, -9.5f + 0.4f, 0.05f);
  EXPECT_TRUE(capsule.Flags() & CollisionSides);
  // At 45 degrees into it: slides along +Z at the wall's speed share.
  const float z0 = end.z;
  end = Walk(motor, -glm::quarter_pi<float>(), 1.0f);
  EXPECT_NEAR(end.x, -9.1f, 0.05f);
  EXPECT_GT(end.z - z0, 2.0f);
}

TEST(CharacterCapsule, JumpReachesItsHeightAndReportsLandingSpeed) {
  Course course;
  CharacterCapsule capsule(course.world, {}, {30, 0.05f, 30});
  MotorSettings settings;
  settings.jumpHeight = 1.0f;
  settings.gravity = 20.0f;
  CharacterMotor motor(capsule, settings);
  Settle(motor);
  const float ground = capsule.Position().y;
  float landing = -1.0f;
  motor.onLanded = [&](float speed) { landing = speed; };
  MotorInput jump;
  jump.jump = true;
  motor.Update(jump, PhysicsWorld::kFixedStep);
  float apex = ground;
  for (int i = 0; i < 100 && landing < 0; ++i) {
    motor.Update({}, PhysicsWorld::kFixedStep);
    apex = std::max(apex, capsule.Position().y);
  }
  EXPECT_NEAR(apex - ground, 1.0f, 0.08f);
  // Falling back 1 m under 20 m/s^2: about sqrt(2 * 20 * 1) = 6.3 m/s.
  EXPECT_NEAR(landing, std::sqrt(40.0f), 0.5f);
  EXPECT_TRUE(motor.JustLanded());
  motor.Update({}, PhysicsWorld::kFixedStep);
  EXPECT_FALSE(motor.JustLanded());
}

TEST(CharacterCapsule, FallFromALedgeLandsFaster) {
  Course course;
  AddBox(course.world, {40, 4.5f, 40}, {2, 0.5f, 2});  // platform top at 5 m
  CharacterCapsule capsule(course.world, {}, {40, 5.05f, 40});
  CharacterMotor motor(capsule);
  Settle(motor);
  ASSERT_NEAR(capsule.Position().y, 5.0f, 0.05f);
  float landing = -1.0f;
  motor.onLanded = [&](float speed) { landing = speed; };
  Walk(motor, 0.0f, 2.0f);
  // Free fall of 5 m under 20 m/s^2 gives 14.1 m/s.
  EXPECT_NEAR(landing, std::sqrt(2.0f * 20.0f * 5.0f), 1.0f);
  EXPECT_NEAR(capsule.Position().y, 0.0f, 0.05f);
}

TEST(CharacterCapsule, CrouchGoesUnderLowCeilingAndCannotStandThere) {
  Course course;
  CharacterCapsule capsule(course.world, {}, {20, 0.05f, -4});
  CharacterMotor motor(capsule);
  Settle(motor);
  // Standing, the ceiling (bottom at 1.4 m) blocks.
  Vector3 end = Walk(motor, 0.0f, 1.5f);
  EXPECT_LT(end.z, -2.0f);
  MotorInput crouched;
  crouched.crouch = true;
  crouched.forward = 1.0f;
  for (int i = 0; i < 60; ++i) motor.Update(crouched, PhysicsWorld::kFixedStep);
  ASSERT_TRUE(motor.IsCrouching());
  EXPECT_GT(capsule.Position().z, -1.0f);
  EXPECT_LT(capsule.Position().z, 1.0f);
  // Letting go of crouch under the ceiling keeps the motor crouched.
  motor.Update({}, PhysicsWorld::kFixedStep);
  EXPECT_TRUE(motor.IsCrouching());
  crouched.forward = 0.0f;
  MotorInput out;
  out.forward = 1.0f;
  out.crouch = true;
  for (int i = 0; i < 100; ++i) motor.Update(out, PhysicsWorld::kFixedStep);
  motor.Update({}, PhysicsWorld::kFixedStep);
  EXPECT_FALSE(motor.IsCrouching());
}

// A capsule placed overlapping solid geometry (a respawn, a teleport) is pushed out the short way,
// whatever the obstacle's shape and side.
TEST(CharacterCapsule, PlacedInsideAWallMovesOutTheShortWay) {
  auto mesh = std::make_shared<TriangleMesh>();  // a wall in the plane x = 0, facing +X
  mesh->vertices = {{0, 0, -5}, {0, 0, 5}, {0, 4, 5}, {0, 4, -5}};
  mesh->indices = {0, 1, 2, 0, 2, 3};
  ShapeDesc offsetBox = ShapeDesc::Box({0.5f, 2, 5});
  offsetBox.center = {0, 2, 0};
  struct Case {
    const char* name;
    ShapeDesc wall;
    Vector3 wallAt;
    Vector3 start;
    Vector3 expected;  // where the capsule ends, the wall's near face + radius + a little
  };
  const Case cases[] = {
      {"box on -X, capsule 0.2 m into it", ShapeDesc::Box({0.5f, 2, 5}), {-10, 2, 0}, {-9.7f, 0, 0}, {-9.1f, 0, 0}},
      {"box on +X", ShapeDesc::Box({0.5f, 2, 5}), {10, 2, 0}, {9.7f, 0, 0}, {9.1f, 0, 0}},
      {"box on +Z", ShapeDesc::Box({5, 2, 0.5f}), {0, 2, 10}, {0, 0, 9.7f}, {0, 0, 9.1f}},
      {"box with a centre offset", offsetBox, {-10, 0, 0}, {-9.7f, 0, 0}, {-9.1f, 0, 0}},
      {"triangle mesh", ShapeDesc::Mesh(mesh), {-10, 0, 0}, {-9.8f, 0, 0}, {-9.6f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddBox(world, {0, -0.5f, 0}, {100, 0.5f, 100});
    BodyDesc d;
    d.shape = c.wall;
    d.position = c.wallAt;
    ASSERT_TRUE(world.AddBody(d));
    CharacterCapsule capsule(world, {}, c.start + Vector3(0, 0.02f, 0));
    ASSERT_TRUE(capsule.Overlaps(capsule.Position()));
    capsule.Move({0, -0.01f, 0});
    EXPECT_FALSE(capsule.Overlaps(capsule.Position()));
    EXPECT_NEAR(capsule.Position().x, c.expected.x, 0.03f);
    EXPECT_NEAR(capsule.Position().z, c.expected.z, 0.03f);
  }
}

// A standing character is pressed down every frame; what it stands on may go away or it may be
// placed elsewhere, and it must still notice and fall.
TEST(CharacterCapsule, AStandingCapsuleFallsWhenItsGroundGoesOrItIsPlacedInTheAir) {
  struct Case {
    const char* name;
    bool groundMoves;    // stands on a platform that then slides away, else on the static floor
    bool carriesMotion;  // the platform's (Bullet files one without as static)
    bool placedUp;       // then placed 1 m up
    float endY;        // feet height after a second more of standing
  };
  const Case cases[] = {
      {"static floor", false, true, false, 1.0f},
      {"platform slid away", true, true, false, 0.0f},
      {"platform without motion slid away", true, false, false, 0.0f},
      {"placed in the air", false, true, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddBox(world, {0, 0.5f, 0}, {1, 0.5f, 1});  // a block 1 m high under the capsule
    AddBox(world, {0, -0.5f, 0}, {100, 0.5f, 100});
    BodyDesc platform;
    platform.shape = ShapeDesc::Box({1, 0.1f, 1});
    platform.type = BodyType::Kinematic;
    platform.position = {5, 0.9f, 0};
    platform.carriesMotion = c.carriesMotion;
    const BodyId platformId = world.AddBody(platform);
    ASSERT_TRUE(platformId);
    CharacterCapsule capsule(world, {}, {c.groundMoves ? 5.0f : 0.0f, 1.05f, 0});
    CharacterMotor motor(capsule);
    Settle(motor);
    ASSERT_TRUE(capsule.IsGrounded());
    ASSERT_NEAR(capsule.Position().y, 1.0f, 0.05f);
    if (c.groundMoves) world.SetPose(platformId, {5, 0.9f, 10}, Quaternion(1, 0, 0, 0));
    if (c.placedUp) capsule.SetPosition(capsule.Position() + Vector3(0, 1, 0));
    Settle(motor, 1.0f);
    EXPECT_TRUE(capsule.IsGrounded());
    EXPECT_NEAR(capsule.Position().y, c.endY, 0.05f);
  }
}

// A capsule at rest skips testing the static ground it stands on, but not what came into it since.
TEST(CharacterCapsule, AStandingCapsuleIsPushedOutOfABodyMovedIntoIt) {
  struct Case {
    const char* name;
    BodyType type;
    bool addedThere;  // made inside the capsule, else moved into it
  };
  const Case cases[] = {
      {"kinematic block moved in", BodyType::Kinematic, false},
      {"static block moved in", BodyType::Static, false},
      {"static block made inside", BodyType::Static, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddBox(world, {0, -0.5f, 0}, {100, 0.5f, 100});
    BodyDesc block;
    block.shape = ShapeDesc::Box({0.3f, 1, 0.3f});
    block.type = c.type;
    block.position = {5, 1, 0};
    CharacterCapsule capsule(world, {}, {0, 0.05f, 0});
    CharacterMotor motor(capsule);
    Settle(motor);
    ASSERT_TRUE(capsule.IsGrounded());
    const Vector3 inside{0.6f, 1, 0};  // 0.1 m into the capsule
    if (c.addedThere) {
      block.position = inside;
      ASSERT_TRUE(world.AddBody(block));
    } else {
      const BodyId blockId = world.AddBody(block);
      ASSERT_TRUE(blockId);
      Settle(motor, 0.1f);
      world.SetPose(blockId, inside, Quaternion(1, 0, 0, 0));
    }
    ASSERT_TRUE(capsule.Overlaps(capsule.Position()));
    Settle(motor, 0.1f);
    EXPECT_FALSE(capsule.Overlaps(capsule.Position()));
    EXPECT_LT(capsule.Position().x, -0.05f);
  }
}

TEST(CharacterCapsule, RunIsFasterThanWalkAndRaysFindTheBody) {
  Course course;
  CharacterCapsule walker(course.world, {}, {50, 0.05f, 50});
  CharacterMotor walking(walker);
  Settle(walking);
  const float walked = Walk(walking, 0.0f, 1.0f).z - 50;
  CharacterCapsule runner(course.world, {}, {55, 0.05f, 50});
  CharacterMotor running(runner);
  Settle(running);
  const float ran = Walk(running, 0.0f, 1.0f, true).z - 50;
  EXPECT_NEAR(walked, 4.0f, 0.2f);
  EXPECT_NEAR(ran, 7.0f, 0.3f);
  course.world.Step();
  RaycastHit hit;
  ASSERT_TRUE(course.world.Raycast({55, 1, 40}, {0, 0, 1}, &hit, 100, 1u << Layer::Player));
  EXPECT_EQ(hit.body, runner.Body());
}

}  // namespace
}  // namespace Engine::Physics
