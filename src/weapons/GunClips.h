#pragma once
// The clips of one gun, looked up once when it wakes so that a shot does no name lookup.
#include "catalogue/CatalogueTypes.h"
#include "platform/audio/AudioClip.h"
#include "weapons/WeaponPresets.h"

struct GunClips {
  Engine::Audio::ClipPtr take, fire, dryFire;
  Engine::Audio::ClipPtr reload[3];  // ReloadSound, ReloadSound2, ReloadSound3

  void Load(const WeaponSounds& sounds, GunType type);
};
