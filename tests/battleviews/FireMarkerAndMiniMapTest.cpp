// Two views of where things are: the fire-direction marker (sounds out of view within hearing get
// an arrow toward them, sounds in view or too far do not, one direction and kind share an arrow,
// the option switches it off, the end of the match clears them) and the minimap (the player's arrow at the centre, others placed by
// the world rectangle, enemies in red, icons leaving with their objects).
#include <gtest/gtest.h>

#include "FakeBot.h"
#include "battleviews/FireDirectionMarker.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerShapes.h"
#include "battleviews/MiniMap.h"
#include "battleviews/MiniMapWorldObject.h"
#include "game/BattleFixture.h"
#include "maps/MapData.h"
#include "match/zn_EventHandler.h"
#include "match/zn_MatchTimeManager.h"
#include "options/GameOptions.h"
#include "platform/render/Components.h"

namespace Source::Scripts::UI {
namespace {

// Raises noises around the camera and reads back the arrows they leave, then registers fake bots
// on the minimap and compares their icons with positions worked out from the map's world
// rectangle. Every test starts inside an entered battle, because the helpers need its player,
// camera and marker. Expected distances, durations and colours are read from MarkerLook, so the
// tests follow its settings.
class FireMarkerAndMiniMapTest : public Testing::BattleFixture {
 protected:
  void SetUp() override { Enter("Warehouse"); }
  FireDirectionMarker& Marker() { return *Player().world().FindObjectOfType<FireDirectionMarker>(); }
  Engine::Transform& Camera() { return Manager().CameraRendered->transform(); }
  // Offsets run along the camera's own axes, so a case holds whichever way the player spawns; a
  // negative ahead is behind, a negative right is to the left.
  Engine::Vector3 Around(float ahead, float right) {
    return Camera().Position() + Camera().Forward() * ahead + Camera().Right() * right;
  }
  // The remainder folds the difference into -180 to 180 before the sign is dropped: 359 against 1
  // is 2 degrees off, not 358.
  static float Off(float bearing, float expected) { return std::abs(std::remainder(bearing - expected, 360.0f)); }
};

TEST_F(FireMarkerAndMiniMapTest, SoundsOutOfViewWithinHearingPointTheWay) {
  const float hearing = MarkerLook::Instance().hearingDistance;
  struct Case {
    const char* name;
    float ahead, right;
    bool marked;
    float bearing;
  };
  // Bearings run clockwise from the view direction: 0 ahead, 90 right, 180 behind. Unmarked cases
  // never read theirs, as the loop moves on first.
  for (const Case& c : {Case{"behind", -10, 0, true, 180}, Case{"to the right", 0, 10, true, 90},
                        Case{"in view", 10, 0, false, 0}, Case{"behind, out of hearing", -(hearing + 5), 0, false, 0}}) {
    SCOPED_TRACE(c.name);
    Seconds(MarkerLook::Instance().fireMarkerSeconds + 0.1f);  // the last case's arrow gone
    ASSERT_EQ(Marker().ActiveCount(), 0u);
    zn_EventHandler::NoiseMade().Raise(Around(c.ahead, c.right), NoiseKind::Shot);
    Frames(1);
    ASSERT_EQ(Marker().ActiveCount(), c.marked ? 1u : 0u);
    if (!c.marked) continue;
    for (const auto& mark : Marker().Marks()) {
      // Marks also holds entries that are not showing, so those are skipped.
      if (!mark.Active()) continue;
      EXPECT_LT(Off(mark.bearing, c.bearing), 2.0f);
      EXPECT_LT(Off(mark.arrow->angle, c.bearing), 2.0f) << "the arrow points outward, toward the source";
    }
  }
}

TEST_F(FireMarkerAndMiniMapTest, OneDirectionAndKindShareAnArrowAndTheOptionSwitchesThemOff) {
  zn_EventHandler::NoiseMade().Raise(Around(-10, 0), NoiseKind::Shot);
  // One unit aside at ten behind turns the bearing by only about 6 degrees, close enough to join
  // the first arrow.
  zn_EventHandler::NoiseMade().Raise(Around(-10, 1), NoiseKind::Shot);
  EXPECT_EQ(Marker().ActiveCount(), 1u) << "a burst from behind is one arrow";
  zn_EventHandler::NoiseMade().Raise(Around(-10, 0), NoiseKind::Blast);
  // Almost exactly left, about 270 degrees, and again a shot: a new direction gives the third
  // arrow, as the blast's new kind gave the second.
  zn_EventHandler::NoiseMade().Raise(Around(0.1f, -10), NoiseKind::Shot);
  EXPECT_EQ(Marker().ActiveCount(), 3u);
  Seconds(MarkerLook::Instance().fireMarkerSeconds + 0.1f);
  EXPECT_EQ(Marker().ActiveCount(), 0u) << "each shows only for a moment";

  Settings::GameOptions::SetFireDirectionMarker(false);
  zn_EventHandler::NoiseMade().Raise(Around(-10, 0), NoiseKind::Blast);
  EXPECT_EQ(Marker().ActiveCount(), 0u);
  // The option is static and would outlast this test, so it is switched back on; a failed EXPECT
  // above does not stop this line from running.
  Settings::GameOptions::SetFireDirectionMarker(true);
}

// The end title owns the screen: arrows showing when the match ends go at once, and shots heard
// afterwards raise none.
TEST_F(FireMarkerAndMiniMapTest, TheEndOfTheMatchClearsTheArrowsAndMarksNoMore) {
  zn_EventHandler::NoiseMade().Raise(Around(-10, 0), NoiseKind::Shot);
  zn_EventHandler::NoiseMade().Raise(Around(0, 10), NoiseKind::Blast);
  ASSERT_EQ(Marker().ActiveCount(), 2u);
  zn_MatchTimeManager::Instance()->FinishRound();
  Frames(1);
  EXPECT_EQ(Marker().ActiveCount(), 0u);
  // The count covers the marks' own state; this looks at the arrow nodes themselves, which must be
  // hidden too.
  for (const auto& mark : Marker().Marks()) EXPECT_FALSE(mark.arrow->ActiveSelf());
  zn_EventHandler::NoiseMade().Raise(Around(-10, 0), NoiseKind::Shot);
  EXPECT_EQ(Marker().ActiveCount(), 0u);
}

TEST_F(FireMarkerAndMiniMapTest, TheMiniMapCentresThePlayerAndPlacesOthersByTheWorldRectangle) {
  MiniMap& map = *MiniMap::Instance();
  const MiniMap::MiniMapIcon* player = map.IconOf(Player());
  ASSERT_NE(player, nullptr) << "the spawned player has its arrow";
  Frames(1);
  EXPECT_NEAR(player->image->rect.anchoredPosition.x, 0.0f, 0.01f);
  EXPECT_NEAR(player->image->rect.anchoredPosition.y, 0.0f, 0.01f);

  const auto& world = Korvex::CurrentMap()->worldMap;
  const MarkerLook& look = MarkerLook::Instance();
  // The zoomed map's width in canvas units is spread over the world's width: a size of 200 at zoom
  // 2 over 100 metres would give 4 units per metre.
  const float unitsPerMetre = look.miniMapSize * look.miniMapZoom / world.sizeX;
  // The two offsets differ in size and sign, so swapped or mirrored axes would show up in the
  // icon's position.
  const Engine::Vector3 at = Player().transform().Position() + Engine::Vector3(4.0f, 0.0f, -2.0f);
  Testing::FakeBot& enemy = Testing::FakeBot::Make("Enemy", at, 0, false);
  Testing::FakeBot& ally = Testing::FakeBot::Make("Ally", at, 0, true);
  auto& enemyIcon = enemy.gameObject().AddComponent<MiniMapWorldObject>();
  auto& allyIcon = ally.gameObject().AddComponent<MiniMapWorldObject>();
  // Side and colour are set before registering; the enemy is given neither, yet must come out in
  // the enemy colour.
  allyIcon.isTeamMate = true;
  allyIcon.IconColor = look.allyBarColor;
  map.RegisterMiniMapWorldObject(enemyIcon, false);
  map.RegisterMiniMapWorldObject(allyIcon, false);
  Frames(1);
  const MiniMap::MiniMapIcon* icon = map.IconOf(enemy.gameObject());
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(icon->image->rect.anchoredPosition.x, 4.0f * unitsPerMetre, 0.01f);
  // World z becomes map y. The scale above is per sizeX, so sizeX / sizeY converts it for a world
  // that is not square.
  EXPECT_NEAR(icon->image->rect.anchoredPosition.y, -2.0f * unitsPerMetre * world.sizeX / world.sizeY, 0.01f);
  EXPECT_EQ(icon->image->color, look.miniMapEnemyColor);
  EXPECT_EQ(map.IconOf(ally.gameObject())->image->color, look.allyBarColor);

  Engine::Destroy(enemy.gameObject());
  Frames(2);
  // The two left are the player's arrow and the ally's icon.
  EXPECT_EQ(map.IconCount(), 2u) << "the enemy's icon went with its object";
  EXPECT_NE(map.IconOf(Player()), nullptr);
  EXPECT_NE(map.IconOf(ally.gameObject()), nullptr);
}

}  // namespace
}  // namespace Source::Scripts::UI
