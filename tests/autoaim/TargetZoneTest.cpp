// A target's zones on the screen: the box a collider gives, its projected rectangle (the same
// pixels the renderer's projection gives), and death switching the zones' colliders off.
#include <gtest/gtest.h>

#include "autoaim/TargetableObject.h"
#include "match/RoomMember.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

// Checks the aim zones at two levels: a TargetZone alone, through its size and its rectangle in a
// hand-made view, then a TargetableObject on a bot root with real colliders. ViewFrom copies a
// renderer camera into the AimView the zones read, so both sides of the projection comparison
// start from the same camera. The object test assigns colliders and head origin before Init, since
// the zone sizes read afterwards come from them, and raises the death event last.
AimView ViewFrom(const Engine::Render::CameraParams& camera, int width, int height) {
  AimView view;
  view.position = camera.position;
  view.forward = Engine::Render::CameraForward(camera);
  view.fieldOfView = camera.fieldOfView;
  view.width = width;
  view.height = height;
  // The casts come before the division: in integers 1920 / 1080 would give 1 and squeeze the
  // picture.
  view.viewProjection = Engine::Render::ViewProjection(camera, static_cast<float>(width) / static_cast<float>(height));
  return view;
}

TEST(TargetZone, BoxIsHalfTheRadiusWideAndMostOfTheHeightTall) {
  const TargetZone zone(0.4f, 1.8f);
  EXPECT_FLOAT_EQ(zone.Size().x, 0.2f);
  EXPECT_FLOAT_EQ(zone.Size().y, 0.88f * 1.8f);
  EXPECT_FLOAT_EQ(zone.Size().z, 0.2f);
}

TEST(TargetZone, ProjectsLikeTheRendererWithTheTopFromTheUpperEdge) {
  Engine::Render::CameraParams camera;
  camera.position = {1.0f, 1.5f, -2.0f};
  camera.rotation = Engine::Euler(5.0f, 10.0f, 0.0f);
  const AimView view = ViewFrom(camera, 1920, 1080);
  const Engine::Vector3 world{2.0f, 1.2f, 9.0f};
  // The size here must match the one given to ViewFrom, or the pixels would differ for that reason
  // alone.
  const Engine::Vector3 expected = Engine::Render::WorldToScreenPoint(camera, {1920, 1080}, world);
  const Engine::Vector3 got = view.ToScreen(world);
  EXPECT_NEAR(got.x, expected.x, 1e-3f);
  EXPECT_NEAR(got.y, expected.y, 1e-3f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);

  // A zone straight ahead: centred on the crosshair, taller than wide, its top above the centre.
  Engine::Render::CameraParams ahead;
  const ScreenRect rect = TargetZone(0.5f, 2.0f).ScreenRectAt({0.0f, 0.0f, 10.0f}, ViewFrom(ahead, 1920, 1080));
  EXPECT_NEAR(rect.Centre().x, 960.0f, 0.5f);
  EXPECT_NEAR(rect.Centre().y, 540.0f, 0.5f);
  EXPECT_GT(rect.height, rect.width);
  // Screen y grows downward, so a top edge above the centre has y below 540.
  EXPECT_LT(rect.y, 540.0f);
  EXPECT_TRUE(rect.Contains({960.0f, 540.0f}));
}

// Offers just what Init is handed here: a member with an Id and a death event that passes the bot
// itself.
struct FakeBot {
  RoomMemberPtr member = std::make_shared<RoomMember>();
  Engine::Event<FakeBot&> Died;
  const RoomMemberPtr& Member() const { return member; }
};

class TargetableObjectTest : public Testing::EngineFixture {};

TEST_F(TargetableObjectTest, InitTakesTheMemberIdAndDeathTurnsTheZonesOff) {
  Engine::GameObject& root = Engine::GameObject::Create("Bot");
  auto& body = root.AddComponent<Engine::CapsuleCollider>();
  body.radius = 0.4f;
  body.height = 1.8f;
  Engine::GameObject& head = Engine::GameObject::Create("Head", &root.transform());
  head.transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
  auto& headCollider = head.AddComponent<Engine::SphereCollider>();
  headCollider.radius = 0.15f;
  auto& target = root.AddComponent<TargetableObject>();
  target._colliderZoneBody = body;
  target._colliderZoneHead = headCollider;
  target._headOrigin = head;

  FakeBot bot;
  bot.member->Id = 42;
  target.Init(bot);
  EXPECT_EQ(target.Id, 42);
  EXPECT_FLOAT_EQ(target.Zone(TargetableObject::ZoneType::Body).Size().y, 0.88f * 1.8f);
  // A sphere has no height, so its diameter stands in: 2 × 0.15 = 0.3, giving a zone 0.264 tall.
  EXPECT_FLOAT_EQ(target.Zone(TargetableObject::ZoneType::Head).Size().y, 0.88f * 0.3f);
  EXPECT_FALSE(target.IsDead);

  // Death arrives through the bot's event, not a direct call, which proves that Init subscribed to
  // it.
  bot.Died.Raise(bot);
  EXPECT_TRUE(target.IsDead);
  EXPECT_FALSE(body.Enabled());
  EXPECT_FALSE(headCollider.Enabled());
}

}  // namespace
