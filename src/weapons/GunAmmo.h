#pragma once
// The magazine and reserve of one gun and the arithmetic of reloads and pick-ups for both ways of
// counting the reserve: spare magazines (Clips) or spare bullets (Bullets).
#include "catalogue/CatalogueTypes.h"

struct GunAmmo {
  int bulletsLeft = 0;       // rounds in the magazine
  int bulletsPerClip = 50;   // magazine size
  int numberOfClips = 5;     // reserve: magazines (Clips) or bullets (Bullets)
  int maxNumberOfClips = 10; // reserve cap of the Clips kind
  AmmunitionType AmmoType = AmmunitionType::Bullets;

  // A fresh weapon: full magazine; a Bullets reserve turns its magazine count into bullets.
  void Setup(bool initial);
  // Rounds a reload would move into the magazine: what is missing, at most what the reserve holds.
  int MissingRounds() const;
  // The end of a magazine reload (the Clips kind spent its magazine when the reload started).
  void RefillMagazine();
  // Starting a magazine reload of the Clips kind spends one magazine of the reserve.
  void SpendClip();
  // Shells a shell-by-shell reload inserts: what is missing, as far as the reserve pays.
  int ShellsToInsert() const;
  // Shell-by-shell: `count` shells into the magazine (a Bullets reserve pays each one).
  void InsertShells(int count);
  // Shell-by-shell done: a Clips reserve pays one magazine for the whole refill.
  void FinishShellReload();
  // An ammunition kit: `bullets` loose rounds plus `clips` magazines, or `projectiles` for a
  // grenade. Returns the rounds added (for the notice) or, with Clips, the magazines now held.
  int PickUp(GunType type, int bullets, int clips, int projectiles);
  // Reserve as whole magazines (0 without a magazine size).
  int GetCompactClips() const { return bulletsPerClip == 0 ? 0 : numberOfClips / bulletsPerClip; }
};
