// The grenade's launch velocity: the high arc that lands on the target, and the lob beyond reach.
#include <gtest/gtest.h>

#include "botbody/LaunchVelocity.h"

namespace {

using Engine::Vector3;

const Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Where a body launched from `origin` at `velocity` is when it comes back down to `height`.
Vector3 LandingPoint(Vector3 origin, Vector3 velocity, float height) {
  const float a = 0.5f * kGravity.y, b = velocity.y, c = origin.y - height;
  const float t = (-b - std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);  // the later root
  return origin + velocity * t + 0.5f * kGravity * t * t;
}

struct ReachCase {
  const char* name;
  Vector3 origin, target;
  float speed;
};

class InReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(InReach, TheHighArcAtTheFullSpeedLandsOnTheTarget) {
  const ReachCase& c = GetParam();
  const Vector3 v = LaunchVelocity(c.origin, c.target, c.speed, kGravity);
  EXPECT_NEAR(glm::length(v), c.speed, 1e-3f);
  const Vector3 landed = LandingPoint(c.origin, v, c.target.y);
  EXPECT_NEAR(glm::distance(landed, c.target), 0.0f, 1e-2f);
  // The higher arc: steeper than 45 degrees over the flat direction.
  EXPECT_GT(v.y, glm::length(Vector3(v.x, 0.0f, v.z)));
}

INSTANTIATE_TEST_SUITE_P(Targets, InReach,
                         ::testing::Values(ReachCase{"Level", {0, 1.5f, 0}, {0, 1.5f, 12}, 14},
                                           ReachCase{"Below", {0, 1.5f, 0}, {8, 0, 6}, 14},
                                           ReachCase{"Above", {0, 1.5f, 0}, {-5, 4, 3}, 14},
                                           ReachCase{"NearTheLimit", {0, 0, 0}, {0, 0, 19.5f}, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchVelocity, BeyondReachIsALobAtTheFullSpeedAlongTheGroundAndSevenTenthsUp) {
  const Vector3 v = LaunchVelocity({0, 1, 0}, {30, 1, 40}, 14, kGravity);
  EXPECT_NEAR(v.x, 0.6f * 14, 1e-4f);
  EXPECT_NEAR(v.z, 0.8f * 14, 1e-4f);
  EXPECT_NEAR(v.y, 0.7f * 14, 1e-4f);
}

TEST(LaunchVelocity, OutOfReachStraightAboveIsThrownStraightUp) {
  const Vector3 v = LaunchVelocity({0, 0, 0}, {0, 50, 0}, 10, kGravity);
  EXPECT_EQ(v, Vector3(0.0f, 7.0f, 0.0f));
}

}  // namespace
