// Tracers: sparks spaced along the stretch a bullet flew, capped per frame, and nothing where no
// presentation runs.
#include <gtest/gtest.h>

#include "platform/presentation/Presentation.h"
#include "weapons/WeaponEffects.h"

namespace {

TEST(TracerTest, SparksFollowTheStretchUpToTheCap) {
  EXPECT_EQ(Weapons::EmitTracer({0, 0, 0}, {0, 0, 3}), 0);  // no presentation
  Engine::Presentation presentation;
  struct Case {
    float length;
    int sparks;
  };
  for (const Case c : {Case{0.0f, 1}, Case{1.0f, 2}, Case{3.2f, 7}, Case{40.0f, Weapons::kTracerSparks}}) {
    presentation.Particles().Clear();
    EXPECT_EQ(Weapons::EmitTracer({1, 1, 0}, {1, 1, c.length}), c.sparks) << c.length;
    ASSERT_EQ(presentation.Particles().Count(), static_cast<std::size_t>(c.sparks));
    for (const auto& spark : presentation.Particles().Particles()) {
      EXPECT_GE(spark.position.z, 0.0f);
      EXPECT_LE(spark.position.z, c.length);
    }
  }
}

}  // namespace
