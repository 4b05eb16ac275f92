#pragma once
// The first-person weapon's steps in time: draw, hide, fire, reload, shell-by-shell reload, knife
// swing and grenade throw, each lasting what the current weapon's presets say. The gun waits on
// these lengths; the shell-by-shell reload is driven from here (start, one insert per shell, end),
// calling the gun back for each shell and sound as an animation would.
//
// It draws nothing: a first-person model subscribes to StatePlayed and plays the named state over
// the given length ("Draw", "Hide", "Fire", "AimFire", "Reload", "StartReload", "Insert",
// "EndReload", "Knife", "Grenade", "ReadyForThrow", "CancelReload").
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "weapons/WeaponPresets.h"

class zn_Gun;

class zn_WeaponAnimation : public Engine::Component {
 public:
  // State name and its length in seconds.
  Engine::Event<std::string_view, float> StatePlayed;

  // The weapon whose timings the next steps use.
  void SetCurrent(zn_Gun& gun);
  // Each returns the step's length in seconds.
  float DrawWeapon();
  float HideWeapon();
  float DrawLength() const;
  void Fire();
  void AimFire();
  void Reload(float reloadTime);
  float KnifeFire(bool quickFire);
  float FireGrenade(bool fastFire);
  // A fire plus a draw: how long a quick grenade keeps the hand busy.
  float FirePlusDrawLength() const;
  void ReadyForThrow();
  // Opens the weapon, inserts `shells` one by one and closes it; the gun's shell steps are called
  // as it goes and FinishShotgunReload at the end.
  void StartShotgunReload(int shells);
  void CancelReload(ReloadPer reloadPer);
  bool IsShellReloading() const { return shellReload_.IsRunning(); }

 private:
  Engine::Routine ShellReload(Engine::Ref<zn_Gun> gun, int shells);
  const WeaponTimings& Timings() const;
  float Play(std::string_view state, float length);

  Engine::Ref<zn_Gun> current_;
  Engine::RoutineHandle shellReload_;
};
