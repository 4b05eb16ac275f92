/*
 * Announces each weapon step through StatePlayed and returns or waits out its length, so the
 * timing holds even with no model listening. Lengths come from the presets of the gun given to
 * SetCurrent, except a plain reload's, which the caller passes. Only the shell reload runs over
 * time here, as a single routine that calls back into the gun.
 */
#include "weapons/zn_WeaponAnimation.h"

#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"

namespace {
// Used while no gun is set or the gun is gone; it has static lifetime because Timings returns a
// reference.
const WeaponTimings kNoWeapon{};
}  // namespace

void zn_WeaponAnimation::SetCurrent(zn_Gun& gun) { current_ = gun; }

const WeaponTimings& zn_WeaponAnimation::Timings() const {
  const zn_Gun* gun = current_.Get();
  return gun ? gun->presets.timings : kNoWeapon;
}

float zn_WeaponAnimation::Play(std::string_view state, float length) {
  StatePlayed.Raise(state, length);
  return length;
}

float zn_WeaponAnimation::DrawWeapon() { return Play("Draw", Timings().draw); }
float zn_WeaponAnimation::HideWeapon() { return Play("Hide", Timings().hide); }
float zn_WeaponAnimation::DrawLength() const { return Timings().draw; }
void zn_WeaponAnimation::Fire() { Play("Fire", Timings().fire); }
void zn_WeaponAnimation::AimFire() { Play("AimFire", Timings().fire); }
void zn_WeaponAnimation::Reload(float reloadTime) { Play("Reload", reloadTime); }
float zn_WeaponAnimation::KnifeFire(bool quickFire) { return Play(quickFire ? "QuickKnife" : "Knife", Timings().knife); }
float zn_WeaponAnimation::FireGrenade(bool fastFire) {
  return Play(fastFire ? "QuickGrenade" : "Grenade", Timings().grenadeFire);
}
float zn_WeaponAnimation::FirePlusDrawLength() const { return Timings().grenadeFire + Timings().draw; }
void zn_WeaponAnimation::ReadyForThrow() { Play("ReadyForThrow", 0.0f); }

void zn_WeaponAnimation::StartShotgunReload(int shells) {
  // A running reload is stopped first, so two routines never feed shells at once.
  StopRoutine(shellReload_);
  if (zn_Gun* gun = current_.Get()) shellReload_ = StartRoutine(ShellReload(*gun, shells));
}

void zn_WeaponAnimation::CancelReload(ReloadPer) {
  // Shells already added are not taken back, and the stopped routine no longer reaches
  // FinishShotgunReload.
  StopRoutine(shellReload_);
  Play("CancelReload", 0.0f);
}

Engine::Routine zn_WeaponAnimation::ShellReload(Engine::Ref<zn_Gun> gun, int shells) {
  // Copied because the gun may be gone when a wait ends.
  const WeaponTimings timings = gun->presets.timings;
  gun->PlayReloadAudio(0);
  co_await Engine::WaitSeconds(Play("StartReload", timings.startReload));
  for (int i = 0; i < shells; ++i) {
    co_await Engine::WaitSeconds(Play("Insert", timings.shellInsert));
    // A shell counts only once its whole insert step has passed and the gun still exists.
    if (!gun) co_return;
    gun->AddBullet(1);
    gun->PlayReloadAudio(1);
  }
  co_await Engine::WaitSeconds(Play("EndReload", timings.endReload));
  if (!gun) co_return;
  gun->PlayReloadAudio(2);
  gun->FinishShotgunReload();
}
