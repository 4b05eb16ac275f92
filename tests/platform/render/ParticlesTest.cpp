/*
 * Checks how particles are emitted into a pool of fixed size, move, age and expire. A burst adds
 * particles, and updates then advance their age, which decides their size, colour and removal. The
 * continuous emitter works on top of this and turns elapsed time into bursts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Particles.h"

namespace Engine::Render {
namespace {

TEST(ParticlesTest, EveryPresetEmitsLiveParticlesThatExpire) {
  for (ParticleEffect effect : {ParticleEffect::MuzzleFlash, ParticleEffect::Blood, ParticleEffect::Explosion, ParticleEffect::Sparks}) {
    SCOPED_TRACE(static_cast<int>(effect));
    ParticleSystem system(256);
    const EmitterSettings settings = EmitterSettings::Preset(effect);
    EXPECT_EQ(system.Emit(effect, {0, 1, 0}, {0, 0, 1}), settings.count);
    EXPECT_EQ(system.Count(), static_cast<std::size_t>(settings.count));
    // Half of the shortest lifetime cannot expire a particle. The next step adds the longest
    // lifetime, so the total age exceeds even the longest-lived one.
    system.Update(settings.lifetimeMin * 0.5f);
    EXPECT_EQ(system.Count(), static_cast<std::size_t>(settings.count));
    system.Update(settings.lifetimeMax);
    EXPECT_EQ(system.Count(), 0u);
  }
}

// Emit returns how many particles were really added. With room for 25, bursts of 10 yield 10, 10,
// 5 and then 0; live particles are not replaced.
TEST(ParticlesTest, AFullPoolTakesOnlyWhatFits) {
  ParticleSystem system(25);
  EmitterSettings s;
  s.count = 10;
  EXPECT_EQ(system.Emit(s, {}, {0, 1, 0}), 10);
  EXPECT_EQ(system.Emit(s, {}, {0, 1, 0}), 10);
  EXPECT_EQ(system.Emit(s, {}, {0, 1, 0}), 5);
  EXPECT_EQ(system.Emit(s, {}, {0, 1, 0}), 0);
  EXPECT_EQ(system.Count(), 25u);
}

TEST(ParticlesTest, VelocitiesStayInsideTheConeAndSpeedRange) {
  ParticleSystem system(2000);
  EmitterSettings s;
  s.count = 2000;
  s.spreadDegrees = 20.0f;
  s.speedMin = 2.0f;
  s.speedMax = 4.0f;
  const glm::vec3 axis = glm::normalize(glm::vec3(1, 1, 0));
  // The direction is passed with length 3 on purpose: only its direction may count, or the speeds
  // would leave the 2 to 4 range.
  system.Emit(s, {}, axis * 3.0f);
  float widest = 0.0f;
  for (const Particle& p : system.Particles()) {
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 2.0f - 1e-4f);
    EXPECT_LE(speed, 4.0f + 1e-4f);
    // Rounding can push the dot product slightly above 1, where acos would return NaN, so it is
    // clamped first.
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(p.velocity / speed, axis), -1.0f, 1.0f))));
  }
  EXPECT_LE(widest, 20.0f + 0.05f);
  EXPECT_GT(widest, 15.0f);  // the cone is filled, not collapsed onto the axis
}

TEST(ParticlesTest, GravityPullsDownAndColourAndSizeFollowAge) {
  ParticleSystem system(4);
  EmitterSettings s;
  s.count = 1;
  s.speedMin = s.speedMax = 0.0f;
  s.gravity = 10.0f;
  s.lifetimeMin = s.lifetimeMax = 1.0f;
  s.sizeStart = 1.0f;
  s.sizeEnd = 0.0f;
  s.colorStart = {1, 0, 0, 1};
  s.colorEnd = {0, 0, 1, 0};
  system.Emit(s, {0, 5, 0}, {0, 1, 0});
  // Five steps of 0.1 reach half of the one-second life, so size and colour are halfway. With no
  // starting speed the fall is due to gravity alone: 10 * 0.5² / 2 = 1.25 in exact terms, well
  // past the 0.5 asked for, so the check does not depend on the integration method.
  for (int i = 0; i < 5; ++i) system.Update(0.1f);
  const Particle& p = system.Particles()[0];
  EXPECT_LT(p.position.y, 5.0f - 0.5f);
  EXPECT_NEAR(p.Size(), 0.5f, 1e-4f);
  EXPECT_NEAR(p.Color().r, 0.5f, 1e-4f);
  EXPECT_NEAR(p.Color().b, 0.5f, 1e-4f);
}

TEST(ParticlesTest, ContinuousEmitterBurstsAtItsRate) {
  ParticleSystem system(1000);
  EmitterSettings s;
  s.count = 2;
  s.lifetimeMin = s.lifetimeMax = 100.0f;
  ParticleEmitter emitter(s, 10.0f);
  // Each tick is worth 1.25 bursts, so the fraction must carry over: 10 bursts of 2 make 20
  // particles, while dropping it every tick would give 8 bursts and 16 particles.
  for (int i = 0; i < 8; ++i) emitter.Tick(system, 0.125f, {}, {0, 1, 0});  // one second, exact in binary
  EXPECT_EQ(system.Count(), 20u);
}

}  // namespace
}  // namespace Engine::Render
