// Effects at the model drawn where the weapon camera shows the model; tracers: sparks spaced along the stretch a bullet flew, capped per frame, and nothing where no
// presentation runs.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "support/EngineFixture.h"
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

namespace {

class WeaponEffectsTest : public Testing::EngineFixture {};

TEST_F(WeaponEffectsTest, EffectsAtTheModelAppearWhereTheWeaponCameraShowsIt) {
  Engine::GameObject& eye = Engine::GameObject::Create("Eye");
  eye.transform().SetPositionAndRotation({1.0f, 1.6f, 2.0f}, Engine::Euler(10.0f, 30.0f, 0.0f));
  auto& world = eye.AddComponent<Engine::Render::Camera>();
  world.fieldOfView = 70.0f;
  Engine::GameObject& weaponEye = Engine::GameObject::Create("WeaponEye", &eye.transform());
  auto& weapon = weaponEye.AddComponent<Engine::Render::Camera>();
  weapon.fieldOfView = 60.0f;
  const Engine::Vector3 muzzle = weaponEye.transform().TransformPoint({0.2f, -0.12f, 0.7f});
  const Engine::Vector3 shown = Weapons::SeenByWorldCamera(muzzle, weapon, world);
  const glm::vec3 a = weapon.WorldToViewportPoint(muzzle);
  const glm::vec3 b = world.WorldToViewportPoint(shown);
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
  EXPECT_GT(glm::distance(muzzle, shown), 0.01f);  // the fields of view differ, so it moved
}

}  // namespace
