#pragma once
// A camera-shake preset: a noise shake of `amplitude` over `Duration` seconds, faded in over
// `fadeInTime`, with fractal noise (`octaves`, `persistance`, `lacunarity`) and bursts. Played by
// the camera shaker of the player's camera for shots, explosions and damage.
struct ShakerPresent {
  float Duration = 0.4f;  // seconds
  float amplitude = 1.0f;
  float frequency = 0.98f;
  int octaves = 2;
  float persistance = 0.2f;
  float lacunarity = 20.0f;
  float burstFrequency = 0.5f;
  float burstContrast = 2.0f;
  float fadeInTime = 0.2f;     // seconds
  float aimMultiplier = 0.0f;  // a weapon's shot shake is scaled by it while aiming
  float currentTime = 1.0f;
  float influence = 1.0f;
  bool starting = false;
};
