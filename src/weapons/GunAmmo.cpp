/*
 * Keeps magazine and reserve in step under two units. With Bullets, numberOfClips counts rounds
 * and falls by what is moved; with Clips it counts magazines, and a reload costs one whatever was
 * missing. A magazine reload pairs SpendClip with RefillMagazine, a shell reload InsertShells with
 * FinishShellReload.
 */
#include "weapons/GunAmmo.h"

#include <algorithm>

void GunAmmo::Setup(bool initial) {
  bulletsLeft = bulletsPerClip;
  if (!initial && AmmoType == AmmunitionType::Bullets) numberOfClips *= bulletsPerClip;
}

// With a magazine of 30 holding 10 and a reserve of 12, the gap is 20 but only 12 can move. The
// outer max covers a magazine filled beyond its size.
int GunAmmo::MissingRounds() const { return std::max(0, std::min(numberOfClips, bulletsPerClip - bulletsLeft)); }

int GunAmmo::ShellsToInsert() const {
  // A Clips reserve pays one whole magazine at the end, so any magazine left fills every gap.
  if (AmmoType == AmmunitionType::Clips) return numberOfClips > 0 ? std::max(0, bulletsPerClip - bulletsLeft) : 0;
  return MissingRounds();
}

void GunAmmo::RefillMagazine() {
  if (AmmoType == AmmunitionType::Bullets) {
    const int moved = MissingRounds();
    bulletsLeft += moved;
    numberOfClips -= moved;
  } else {
    bulletsLeft = bulletsPerClip;
  }
}

void GunAmmo::SpendClip() {
  if (AmmoType == AmmunitionType::Clips && numberOfClips > 0) --numberOfClips;
}

void GunAmmo::InsertShells(int count) {
  bulletsLeft += count;
  if (AmmoType == AmmunitionType::Bullets) numberOfClips = std::max(0, numberOfClips - count);
}

void GunAmmo::FinishShellReload() {
  if (AmmoType == AmmunitionType::Clips && numberOfClips > 0) --numberOfClips;
}

int GunAmmo::PickUp(GunType type, int bullets, int clips, int projectiles) {
  if (AmmoType == AmmunitionType::Bullets) {
    const int added = type == GunType::Grenade ? projectiles : bullets + clips * bulletsPerClip;
    numberOfClips += added;  // no cap: a kit is never wasted
    return added;
  }
  // A reserve already at or above the cap is left as it is, not cut down to it.
  if (numberOfClips < maxNumberOfClips) numberOfClips = std::min(maxNumberOfClips, numberOfClips + clips);
  return numberOfClips;
}
