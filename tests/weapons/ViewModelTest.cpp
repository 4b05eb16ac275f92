// The first-person models: the procedural motions of each step, a model per catalogue weapon in
// the holder's layer, and a drawn model following the weapon's draw, shots, reloads and throws.
#include <gtest/gtest.h>

#include <set>

#include "GunFixture.h"
#include "catalogue/WeaponData.h"
#include "weapons/ViewModelMotion.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponViewModel.h"

namespace {

using Testing::GunFixture;
using namespace ViewModelMotion;

// The motion functions are pure, so the first tests sample them at chosen moments without a
// battle. The fixture tests then run the same motions on real weapons and look at the results from
// outside: the position of the model's transform, which parts are active, and the action the view
// model reports. Positions are compared with a rest pose derived from the weapon's presets.
constexpr int kRifle = 8;
constexpr int kShotgun = 1;
constexpr int kGrenade = 12;

TEST(ViewModelMotionTest, EachStepStartsAndEndsWhereTheNextOneTakesOver) {
  struct Case {
    const char* state;
    bool restAtStart, restAtEnd;
  };
  // Draw comes in from out of view and Hide leaves, so each rests at one end only. EndReload takes
  // over with the gun still held in its loading pose, so it starts away from rest.
  for (const Case c : {Case{"Draw", false, true}, Case{"Hide", true, false}, Case{"Reload", true, true},
                       Case{"QuickKnife", true, true}, Case{"EndReload", false, true}}) {
    const Action action = ActionOf(c.state);
    // A misspelt state name would also give Idle, so this is ruled out before the positions are
    // compared.
    ASSERT_NE(action, Action::Idle) << c.state;
    const float atStart = glm::length(Evaluate(action, 0.0f).model.position);
    const float atEnd = glm::length(Evaluate(action, 1.0f).model.position);
    // Comparing two booleans checks both directions: a step that should start displaced fails if
    // it starts at rest.
    EXPECT_EQ(atStart < 1e-4f, c.restAtStart) << c.state;
    EXPECT_EQ(atEnd < 1e-4f, c.restAtEnd) << c.state;
  }
  EXPECT_EQ(ActionOf("Fire"), Action::Idle);
  EXPECT_EQ(ActionOf("NoSuchState"), Action::Idle);
}

TEST(ViewModelMotionTest, AMagazineReloadTakesTheMagazineOutAndPutsItBackBeforeTheBolt) {
  EXPECT_EQ(Evaluate(Action::Reload, 0.0f).magazineDrop, 0.0f);
  // Time runs from 0 to 1 over the step. At 0.42 the magazine has dropped far enough to be hidden,
  // by 0.75 it is seated, and only then does the bolt move, near its full travel at 0.8.
  EXPECT_GT(Evaluate(Action::Reload, 0.42f).magazineDrop, kMagazineHidden);
  EXPECT_EQ(Evaluate(Action::Reload, 0.75f).magazineDrop, 0.0f);
  EXPECT_GT(Evaluate(Action::Reload, 0.8f).actionTravel, 0.9f);
  EXPECT_EQ(Evaluate(Action::Reload, 1.0f).actionTravel, 0.0f);
  // The hand goes with the magazine.
  EXPECT_LT(Evaluate(Action::Reload, 0.42f).leftHand.position.y, -0.2f);
  EXPECT_NEAR(glm::length(Evaluate(Action::Reload, 1.0f).leftHand.position), 0.0f, 1e-5f);
}

TEST(ViewModelMotionTest, ShellsTravelIntoThePortAndGrenadePinsComeOutFirst) {
  EXPECT_EQ(Evaluate(Action::Insert, 0.0f).shell, 0.0f);
  EXPECT_GT(Evaluate(Action::Insert, 0.6f).shell, 0.7f);
  EXPECT_LT(Evaluate(Action::Insert, 0.9f).shell, 0.0f);  // seated: no shell in the hand
  EXPECT_FALSE(Evaluate(Action::Grenade, 0.1f).pinPulled);
  EXPECT_TRUE(Evaluate(Action::Grenade, 0.3f).pinPulled);
  // The ready pose follows the pulling of the pin, so the pin is out from its first moment.
  EXPECT_TRUE(Evaluate(Action::ReadyForThrow, 0.0f).pinPulled);
  // Arm back before the release, forward just after it.
  EXPECT_LT(Evaluate(Action::Grenade, 0.45f, 0.6f).model.position.z, -0.05f);
  // The third argument is the release moment within the step: 0.45 falls before 0.6 and 0.65 just
  // after it.
  EXPECT_GT(Evaluate(Action::Grenade, 0.65f, 0.6f).model.position.z, 0.1f);
}

TEST(ViewModelMotionTest, AKickPushesBackAndSettlesAndACycleReturnsClosed) {
  EXPECT_LT(Kick(0.01f, 1.0f).position.z, -0.02f);
  EXPECT_LT(Kick(0.01f, 1.0f).euler.x, -2.0f);  // muzzle up
  EXPECT_GT(Kick(0.5f, 1.0f).position.z, -1e-3f);
  // Backwards is negative z, so the stronger kick has the smaller value.
  EXPECT_LT(Kick(0.01f, 2.0f).position.z, Kick(0.01f, 1.0f).position.z);
  // A negative time since the shot gives no kick at all.
  EXPECT_EQ(Kick(-1.0f, 1.0f).position.z, 0.0f);
  EXPECT_EQ(Cycle(0.0f, 0.3f), 0.0f);
  // Halfway through its 0.3 s the cycle is almost fully open.
  EXPECT_GT(Cycle(0.15f, 0.3f), 0.9f);
  EXPECT_EQ(Cycle(0.3f, 0.3f), 0.0f);
  // A cycle of zero length stays closed, which also covers the division by its duration.
  EXPECT_EQ(Cycle(0.1f, 0.0f), 0.0f);
}

class ViewModelTest : public GunFixture {
 protected:
  // Expects a child named "Model" under the gun; the result of the search is dereferenced without
  // a check.
  static Engine::Transform& Pose(const zn_Gun& gun) { return *gun.transform().Find("Model"); }
  // Inactive children are included, because the reload test has to find the magazine while it is
  // hidden.
  static std::vector<Engine::Render::MeshRenderer*> Renderers(const zn_Gun& gun) {
    std::vector<Engine::Render::MeshRenderer*> out;
    gun.gameObject().GetComponentsInChildren(out, true);
    return out;
  }
};

TEST_F(ViewModelTest, EveryCatalogueWeaponHasAModelOfItsFormOnTheHoldersLayer) {
  // Set before any weapon is created, so the renderers can only have layer 13 by taking it from
  // the holder.
  Manager().gameObject().SetLayer(13);
  std::set<WeaponForm> forms;
  const int count = static_cast<int>(WeaponData::Instance().allWeapons.size());
  ASSERT_EQ(count, 24);
  for (int id = 0; id < count; ++id) {
    zn_Gun* gun = Manager().CreateWeapon(id);
    ASSERT_NE(gun, nullptr) << id;
    forms.insert(WeaponLooks::For(id, gun->Info.Type).form);
    ASSERT_TRUE(gun->muzzlePoint) << id;
    EXPECT_TRUE(gun->muzzlePoint->transform().IsChildOf(gun->transform())) << id;
    EXPECT_TRUE(gun->shellPort) << id;
    const auto renderers = Renderers(*gun);
    EXPECT_GE(renderers.size(), 6u) << id;
    for (const auto* renderer : renderers) EXPECT_EQ(renderer->gameObject().Layer(), 13) << id;
  }
  // The 24 weapons have to cover eight different forms between them; the set drops repeats.
  EXPECT_EQ(forms.size(), 8u);
}

TEST_F(ViewModelTest, TheDrawnModelRisesIntoViewKicksOnShotsAndDropsItsMagazineOnReload) {
  // Done by hand instead of with Draw, which returns only after the weapon is up and would miss
  // the rise.
  zn_Gun* gun = Manager().CreateWeapon(kRifle);
  ASSERT_NE(gun, nullptr);
  Manager().PlayerEquip.emplace_back(gun);
  Manager().ChangeCurrentWeaponTo(gun);
  Frames(2);
  // The gun sits at the negated aim position, pushed forward by the model's reach. An aim position
  // of (0.1, -0.2, 0.3) would rest at x -0.1, y 0.2 and z reach - 0.3.
  const Engine::Vector3 rest = -gun->presets.AimPosition + Engine::Vector3{0.0f, 0.0f, kModelReach};
  EXPECT_LT(Pose(*gun).LocalPosition().y, rest.y - 0.1f);  // still coming up
  WaitUntilDrawn(*gun);
  // A few frames more, since the weapon may be ready to fire before the model has settled within a
  // millimetre.
  Frames(10);
  EXPECT_NEAR(glm::distance(Pose(*gun).LocalPosition(), rest), 0.0f, 1e-3f);

  Steady(*gun);
  Button("Fire", true);
  Frames(1);
  Button("Fire", false);
  // Read a single frame after the press, while the kick is still pushing the model back.
  EXPECT_LT(Pose(*gun).LocalPosition().z, rest.z - 0.005f);
  Frames(60);
  EXPECT_NEAR(glm::distance(Pose(*gun).LocalPosition(), rest), 0.0f, 1e-3f);

  // The magazine is the part that leaves view during the reload and is back in its well after.
  Engine::GameObject* magazine = nullptr;
  gun->Reload(0.0f);
  // Frames last 1/60 s, so this is the reload time plus half a second: a 2 s reload runs for 150
  // frames.
  for (int i = 0; i < static_cast<int>(gun->CurrentUpgrade.ReloadTime * 60.0f) + 30; ++i) {
    Frames(1);
    for (auto* renderer : Renderers(*gun)) {
      // Keeps the first part seen inactive. This identifies the magazine without its name, and the
      // pointer lets its return be checked after the loop.
      if (!magazine && !renderer->gameObject().ActiveSelf()) magazine = &renderer->gameObject();
    }
  }
  ASSERT_NE(magazine, nullptr);
  EXPECT_FALSE(gun->isReloading);
  EXPECT_TRUE(magazine->ActiveSelf());
}

TEST_F(ViewModelTest, AShellReloadShowsEachShellAndAThrowPullsThePinAndLetsTheGrenadeGo) {
  zn_Gun& shotgun = Draw(kShotgun);
  ASSERT_EQ(shotgun.reloadPer, ReloadPer::Bullet);
  auto& model = *shotgun.gameObject().GetComponent<WeaponViewModel>();
  Steady(shotgun);
  // One round has to be spent, because a full tube would refuse the reload.
  Tap("Fire");
  shotgun.Reload(0.0f);
  bool inserting = false;
  // Ends as soon as the action is seen and gives up after 120 frames, 2 s, so a missing step fails
  // the test instead of hanging it.
  for (int i = 0; i < 120 && !inserting; ++i) {
    Frames(1);
    inserting = model.CurrentAction() == Action::Insert;
  }
  EXPECT_TRUE(inserting);

  zn_Gun& grenade = Draw(kGrenade);
  // Guards the front() call below, which is undefined on an empty list.
  ASSERT_FALSE(grenade.OnAmmoLauncher.empty());
  Engine::GameObject& held = *grenade.OnAmmoLauncher.front();
  EXPECT_TRUE(held.ActiveSelf());
  Button("Fire", true);
  Frames(2);
  // While the button is held the grenade stays ready in the hand; only the release below lets it
  // go.
  EXPECT_EQ(grenade.gameObject().GetComponent<WeaponViewModel>()->CurrentAction(), Action::ReadyForThrow);
  Button("Fire", false);
  for (int i = 0; i < 120 && held.ActiveSelf(); ++i) Frames(1);
  EXPECT_FALSE(held.ActiveSelf());  // it left the hand
}

}  // namespace
