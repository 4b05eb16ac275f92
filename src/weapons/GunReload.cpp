// Reloads (whole magazine or shell by shell), their sounds and cancelling, and ammunition kits.
#include "match/zn_UIReferences.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_WeaponAnimation.h"

// Both checks are needed: a shell reload ends the routine early while isReloading stays true until
// the animation has finished or the reload is cancelled.
void zn_Gun::Reload(float delay) {
  if (isReloading || reloadRoutine_.IsRunning()) return;
  reloadRoutine_ = StartRoutine(ReloadRoutine(delay));
}

Engine::Routine zn_Gun::ReloadRoutine(float delay) {
  isAiming = false;
  CanFire = false;
  canAim = false;
  // Nothing to load from, unless an interrupted reload already paid for its magazine.
  if (ammo.numberOfClips <= 0 && !inReloadMode) {
    // Gives back the CanFire and canAim taken away above; without this an empty gun would stay
    // locked.
    EndReload();
    co_return;
  }
  isReloading = true;
  if (delay > 0) co_await Engine::WaitSeconds(delay);
  zn_WeaponAnimation* animation = Animation();
  if (animation && reloadPer == ReloadPer::Bullet) {
    // The shell steps call back AddBullet and FinishShotgunReload.
    animation->StartShotgunReload(ammo.ShellsToInsert());
    // The routine ends but the reload doesn't: isReloading stays set and firing stays blocked
    // until FinishShotgunReload or TryCancelReloading clears them.
    co_return;
  }
  if (animation) animation->Reload(CurrentUpgrade.ReloadTime);
  if (!presets.sounds.SoundReloadByAnim) reloadSounds_ = StartRoutine(ReloadSounds());
  // The clip is paid before the wait and the magazine filled only after it; with inReloadMode set,
  // nothing is charged again.
  if (!inReloadMode) ammo.SpendClip();
  if (Info.Type == GunType::Grenade) ShowLoadedAmmo();
  co_await Engine::WaitSeconds(CurrentUpgrade.ReloadTime);
  ammo.RefillMagazine();
  EndReload();
}

void zn_Gun::EndReload() {
  UpdateUI();
  isReloading = inReloadMode = false;
  canAim = CanFire = true;
}

Engine::Routine zn_Gun::ReloadSounds() {
  // With a ReloadTime of 3 s and all three clips, a magazine gun sounds at 0, 1 and 2 s. A shotgun
  // missing 5 shells waits 1/5 + 0.025 = 0.225 s before each shell sound.
  const float third = CurrentUpgrade.ReloadTime / 3.0f;
  auto play = [this](const Engine::Audio::ClipPtr& clip) {
    if (clip && source_) source_->PlayOneShot(clip);
  };
  play(clips_.reload[0]);
  if (clips_.reload[1]) {
    if (Info.Type == GunType::Shotgun) {
      const int shells = ammo.bulletsPerClip - ammo.bulletsLeft;
      // With no shells missing the loop body never runs, so the division by shells is never
      // reached with zero.
      for (int i = 0; i < shells; ++i) {
        co_await Engine::WaitSeconds(third / static_cast<float>(shells) + 0.025f);
        play(clips_.reload[1]);
      }
    } else {
      co_await Engine::WaitSeconds(third);
      play(clips_.reload[1]);
    }
  }
  if (clips_.reload[2]) {
    co_await Engine::WaitSeconds(third);
    play(clips_.reload[2]);
  }
  co_await Engine::WaitSeconds(0.65f);
}

// Refused while the magazine is empty, so a gun with nothing to fire has to finish its reload.
void zn_Gun::TryCancelReloading() {
  if (!isReloading || ammo.bulletsLeft <= 0) return;
  // Stopping the routine during its wait keeps RefillMagazine from running later.
  StopRoutine(reloadRoutine_);
  StopRoutine(reloadSounds_);
  if (zn_WeaponAnimation* animation = Animation()) animation->CancelReload(reloadPer);
  isReloading = inReloadMode = false;
  canAim = CanFire = true;
}

void zn_Gun::AddBullet(int bullets) {
  ammo.InsertShells(bullets);
  UpdateUI();
}

void zn_Gun::FinishShotgunReload() {
  ammo.FinishShellReload();
  isReloading = inReloadMode = false;
  canAim = CanFire = true;
  UpdateUI();
}

void zn_Gun::PlayReloadAudio(int part) {
  if (presets.sounds.SoundReloadByAnim || part < 0 || part > 2) return;
  if (clips_.reload[part] && source_) source_->PlayOneShot(clips_.reload[part]);
}

// The counts go through ammo.PickUp, and the notice shows the amount it returns, such as "+30
// Rifle Bullets", or "+1 Frag" for a grenade. Without a HUD the ammunition is still added.
void zn_Gun::OnPickUpAmmo(int bullets, int t_clips, int projectiles) {
  if (Info.Type == GunType::Knife) return;
  const int added = ammo.PickUp(Info.Type, bullets, t_clips, projectiles);
  zn_UIReferences* hud = zn_UIReferences::Instance();
  if (hud && ammo.AmmoType == AmmunitionType::Bullets) {
    hud->AddLeftNotifier(Engine::Format(Info.Type == GunType::Grenade ? "+{0} {1}" : "+{0} {1} Bullets", added, Info.Name));
  }
  UpdateUI();
}
