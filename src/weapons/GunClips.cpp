/*
 * Resolves a weapon's sound names to clips in one go; an empty name gives a null clip, except for
 * the shot, which falls back to the default for the gun type.
 */
#include "weapons/GunClips.h"

#include "platform/audio/Clips.h"

namespace {
Engine::Audio::ClipPtr Named(const std::string& name) {
  return name.empty() ? nullptr : Engine::Audio::Clips::Get(name);
}
}  // namespace

void GunClips::Load(const WeaponSounds& sounds, GunType type) {
  take = Named(sounds.TakeSound);
  fire = sounds.FireSound.empty() ? Engine::Audio::Clips::Get(DefaultShotSound(type)) : Named(sounds.FireSound);
  dryFire = Named(sounds.DryFireSound);
  reload[0] = Named(sounds.ReloadSound);
  reload[1] = Named(sounds.ReloadSound2);
  reload[2] = Named(sounds.ReloadSound3);
}
