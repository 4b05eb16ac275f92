#pragma once
// The local player's weapon holder: it makes the two equipped weapons of the inventory, the quick
// knife, the quick grenade and the grenade launcher (drawn from the grenade button while the
// grenade stock allows it), keeps the drawn and the previous weapon, switches with each weapon's
// hide and draw times, and runs the drawn weapon's per-frame step.
//
// It sits on the weapon object under the player's camera rig. The player's rig hands it the two
// cameras and the root object; the movement controller's state arrives through the match event
// OnFPlayerStateChanged.
#include <functional>
#include <vector>

#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "weapons/GunFeedback.h"

namespace Engine::Render {
class Camera;
}

class zn_Gun;
class zn_WeaponAnimation;
class zn_HeadAnimator;

class zn_GunManager : public Engine::Component {
 public:
  // The weapon pool of bullets: name and template (the bullet object of this folder).
  static constexpr std::string_view kBulletPool = "bullet";
  static constexpr std::string_view kBulletTemplate = "Weapons/Bullet";
  static constexpr int kBulletPrewarm = 64;

  // Set by the player's rig before the weapons are made.
  Engine::Ref<Engine::Render::Camera> playerCamera;
  Engine::Ref<Engine::Render::Camera> weaponCamera;
  Engine::Ref<Engine::GameObject> playerRoot;

  GunFeedback feedback;

  // The movement state last reported by the movement controller.
  PlayerFPState moveState = PlayerFPState::Idle;
  // Field of view the movement controller adds while running, degrees.
  float RunFov = 0;
  // False before the match lets the player fire (count-down), true after.
  bool isGameStarted = true;
  // The in-match menu is open: the weapons ignore input and freeze their step.
  bool matchPaused = false;
  // Fields of view when not aiming, degrees: the weapon camera's (the player's option) and the
  // player camera's (the rig's). Arm takes both from the cameras.
  float WeaponCameraFov = 60;
  float PlayerCameraFov = 60;

  // The carried weapons switched with next and previous: primary, then secondary.
  std::vector<Engine::Ref<zn_Gun>> PlayerEquip;
  Engine::Ref<zn_Gun> CurrentGun;
  Engine::Ref<zn_Gun> PreviousGun;
  Engine::Ref<zn_Gun> KnifeGun;     // the quick knife
  Engine::Ref<zn_Gun> GrenadeGun;   // the quick grenade
  Engine::Ref<zn_Gun> LauncherGun;  // weapon 19, while grenades were taken into the battle
  bool isWithGrenade = false;       // the launcher is drawn from the grenade button

  // Puts a weapon holder on `holder` (the object under the weapon camera) for the player whose
  // root is `root`, with an auto-shoot component beside it, and makes the inventory's weapons.
  static zn_GunManager& Arm(Engine::GameObject& holder, Engine::Render::Camera& playerCamera,
                            Engine::Render::Camera& weaponCamera, Engine::GameObject& root, bool autoShootOn);

  void Awake() override;
  void Update() override;

  // Makes the weapons from the inventory (primary, secondary, knife, grenade, launcher) and draws
  // the first. Call once the cameras and the root are set.
  void SetUpWeapons();
  // Makes one weapon from its template under this holder, initialised and put away; null (logged)
  // when the template cannot be made.
  zn_Gun* CreateWeapon(int gunId);

  // A weapon is drawn and no switch runs.
  bool Ready() const;
  bool IsSwitching() const { return isSwitching_; }
  // Puts the drawn weapon away (its hide time) and draws `gun` (its draw time).
  void ChangeCurrentWeaponTo(zn_Gun* gun);
  // Next / previous carried weapon, wrapping; the index of the new weapon in PlayerEquip.
  int SwitchNext();
  int SwitchPrevious();
  // The grenade button: draws the launcher while the battle's grenades allow it.
  bool DrawLauncher();
  // A knife swing or a grenade throw from the drawn weapon, which is drawn again after.
  bool QuickKnife();
  bool QuickGrenade();

  zn_WeaponAnimation* Animation() const;
  zn_HeadAnimator* HeadAnimator() const;
  Engine::Render::Camera* PlayerCamera() const;
  Engine::Render::Camera* WeaponCamera() const;
  bool IsCrouching() const { return moveState == PlayerFPState::Crouching; }
  bool IsRunning() const { return moveState == PlayerFPState::Running; }

 private:
  void ReadSwitchInput();
  int SwitchBy(int step);
  Engine::Routine Switch(Engine::Ref<zn_Gun> to);
  Engine::Routine QuickUse(Engine::Ref<zn_Gun> quick, bool knife);
  void Draw(zn_Gun& gun);
  void EnsureBulletPool();

  Engine::Ref<zn_WeaponAnimation> animation_;
  Engine::Ref<zn_HeadAnimator> headAnimator_;
  Engine::Subscription moveStates_;
  bool isSwitching_ = false;
  bool quickDone_ = false;  // the quick knife or grenade called back
};
