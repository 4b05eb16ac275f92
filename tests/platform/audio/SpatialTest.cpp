/*
 * Runs four table-driven checks on the audio gain maths, from the parts to the whole.
 * DistanceAttenuation and PanGains are tested on plain numbers, PanOf on a source and a listener
 * pose, and Spatialize on settings that combine distance, pan, blend and spread. The tests share
 * no state.
 */
#include <gtest/gtest.h>

#include "platform/audio/Spatial.h"

namespace {

using namespace Engine;
using namespace Engine::Audio;

TEST(Spatial, DistanceAttenuationByRolloff) {
  struct Case {
    Rolloff rolloff;
    float distance, min, max, expected;
  };
  // Logarithmic rows expect min / distance, so 10 with a minimum of 2 gives 0.2. Linear rows
  // expect (max - distance) / (max - min), so 6 within 1 to 11 gives 5 / 10 = 0.5. A NaN distance
  // must give the gain at the maximum, 1 / 100.
  const Case cases[] = {
      {Rolloff::Logarithmic, 0.2f, 1.0f, 500.0f, 1.0f},       // inside the minimum distance
      {Rolloff::Logarithmic, 2.0f, 1.0f, 500.0f, 0.5f},
      {Rolloff::Logarithmic, 10.0f, 2.0f, 500.0f, 0.2f},
      {Rolloff::Logarithmic, 1000.0f, 1.0f, 500.0f, 1.0f / 500.0f},  // flat beyond the maximum
      {Rolloff::Linear, 1.0f, 1.0f, 11.0f, 1.0f},
      {Rolloff::Linear, 6.0f, 1.0f, 11.0f, 0.5f},
      {Rolloff::Linear, 50.0f, 1.0f, 11.0f, 0.0f},
      {Rolloff::Linear, 5.0f, 3.0f, 3.0f, 1.0f},               // degenerate range
      {Rolloff::Logarithmic, std::numeric_limits<float>::quiet_NaN(), 1.0f, 100.0f, 0.01f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DistanceAttenuation(c.distance, c.min, c.max, c.rolloff), c.expected, 1e-5f)
        << "distance " << c.distance << " min " << c.min << " max " << c.max;
  }
}

TEST(Spatial, PanLawKeepsTheCentreAtUnityAndNeverBoosts) {
  struct Case {
    float pan, left, right;
  };
  // At pan 0.5 the left gain equals sqrt(2) * cos(67.5 degrees) = 0.541, while sqrt(2) * sin(67.5
  // degrees) = 1.307 is held to 1 on the right. Pan 5 must act like pan 1.
  const Case cases[] = {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {5.0f, 0.0f, 1.0f},
                        {0.5f, 0.5411961f, 1.0f}, {-0.5f, 1.0f, 0.5411961f}};
  for (const Case& c : cases) {
    const StereoGains g = PanGains(c.pan);
    EXPECT_NEAR(g.left, c.left, 1e-5f) << c.pan;
    EXPECT_NEAR(g.right, c.right, 1e-5f) << c.pan;
  }
  for (float pan = -1.0f; pan <= 1.0f; pan += 0.05f) {
    const StereoGains g = PanGains(pan);
    EXPECT_LE(g.left, 1.0f);
    EXPECT_LE(g.right, 1.0f);
  }
}

TEST(Spatial, PanFollowsTheListenersOrientation) {
  struct Case {
    const char* what;
    Vector3 source;
    Quaternion rotation;
    float pan;
  };
  const Quaternion facingRight = Euler(0.0f, 90.0f, 0.0f);  // forward is +X, right is -Z
  // The expected pan is the sideways part of the unit direction to the source: {1, 0, 1} gives 1 /
  // sqrt(2). A source at the listener has no direction and must read as centred.
  const Case cases[] = {
      {"to the right", {3, 0, 0}, Identity(), 1.0f},
      {"to the left", {-3, 0, 0}, Identity(), -1.0f},
      {"ahead", {0, 0, 5}, Identity(), 0.0f},
      {"behind", {0, 0, -5}, Identity(), 0.0f},
      {"above", {0, 4, 0}, Identity(), 0.0f},
      {"diagonal front-right", {1, 0, 1}, Identity(), 0.70710677f},
      {"turned: +X is now ahead", {3, 0, 0}, facingRight, 0.0f},
      {"turned: -Z is now to the right", {0, 0, -3}, facingRight, 1.0f},
      {"at the listener", {0, 0, 0}, Identity(), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PanOf(c.source, ListenerPose{Vec3::Zero, c.rotation}), c.pan, 1e-4f) << c.what;
  }
}

TEST(Spatial, SpatialiseBlendsFlatAndPositional) {
  const ListenerPose listener{{0, 0, 0}, Identity()};
  struct Case {
    const char* what;
    SpatialSettings settings;
    Vector3 source;
    float left, right;
  };
  // Fields left at their defaults matter here: 0.5 at 2 m and 0.25 at 4 m hold only with unit
  // volume, logarithmic rolloff and a minimum distance of 1.
  SpatialSettings flat;
  flat.volume = 0.8f;
  SpatialSettings flatPanned = flat;
  flatPanned.panStereo = -1.0f;
  SpatialSettings positional;
  positional.spatialBlend = 1.0f;
  SpatialSettings half = positional;
  half.spatialBlend = 0.5f;
  SpatialSettings spread = positional;
  spread.spread = 180.0f;
  SpatialSettings mirrored = positional;
  mirrored.spread = 360.0f;
  // At half blend the distance gain is midway between 1 and 0.25, so 0.625, and the pan is halved
  // to 0.5, which gives the 0.541 factor. Spread scales the pan by 1 - spread / 180: 180 gives 0,
  // and 360 gives -1.
  const Case cases[] = {
      {"flat ignores position", flat, {100, 0, 0}, 0.8f, 0.8f},
      {"flat pan", flatPanned, {100, 0, 0}, 0.8f, 0.0f},
      {"positional ahead at 2 m", positional, {0, 0, 2}, 0.5f, 0.5f},
      {"positional right at 4 m", positional, {4, 0, 0}, 0.0f, 0.25f},
      {"half blend right at 4 m", half, {4, 0, 0}, 0.625f * 0.5411961f, 0.625f},
      {"spread 180 has no direction", spread, {4, 0, 0}, 0.25f, 0.25f},
      {"spread 360 mirrors", mirrored, {4, 0, 0}, 0.25f, 0.0f},
  };
  for (const Case& c : cases) {
    const StereoGains g = Spatialize(c.settings, c.source, listener);
    EXPECT_NEAR(g.left, c.left, 1e-4f) << c.what;
    EXPECT_NEAR(g.right, c.right, 1e-4f) << c.what;
  }
}

}  // namespace
