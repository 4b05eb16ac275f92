#pragma once
// The shot timer of the shotgun, machine-gun, pistol and sniper paths: seconds still to wait before
// the next shot. It may run below zero within a frame; the next shot adds the fire interval to what
// is left, so the overshoot carries and the average rate stays one shot per interval however the
// frames fall.
struct ShotTimer {
  static constexpr float kReady = 0.0001f;
  float shotsInterval = 0;

  bool CanReduceShotsInterval() const { return shotsInterval > kReady; }
  // Starts a shot when the timer has run out.
  bool TryShoot(float fireRate) {
    if (CanReduceShotsInterval()) return false;
    shotsInterval += fireRate;
    return true;
  }
  void Tick(float deltaTime) {
    if (CanReduceShotsInterval()) shotsInterval -= deltaTime;
  }
};
