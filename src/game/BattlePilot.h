#pragma once
// The player played by code in a battle, through the autopilot (the same commands a person's
// keys, mouse and fingers give). It keeps to one enemy its shots can reach until that one dies or
// hides, else takes the nearest such; with none in reach it walks the navigation mesh toward the
// nearest living enemy. It fires once the crosshair is on the enemy, at the head from close by and
// at the chest beyond. It reloads and changes weapons between fights. Badly hurt,
// it backs off, still firing, to where it stood out of sight a moment before the fight and waits
// there for its health to come back, fighting whoever follows. The simulator and the whole-match
// tests put one on each spawned player.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Autopilot;
class zn_Gun;
class zn_GunManager;
class zn_PlayerHealthManager;

namespace Korvex {

class BattlePilot : public Engine::Component {
 public:
  // Seconds between route plans toward the chosen enemy.
  static constexpr float kReplanSeconds = 0.5f;
  // Degrees off the aim point within which the pilot fires.
  static constexpr float kFireCone = 4.0f;
  // Metres within which the pilot aims at the head.
  static constexpr float kCloseRange = 18.0f;
  // Below this share of its health the pilot falls back out of sight; it comes out again at kHealedShare.
  static constexpr float kHurtShare = 0.5f;
  static constexpr float kHealedShare = 0.9f;
  // Seconds between the places remembered on the way, and how many are kept (the oldest is where
  // the pilot falls back to).
  static constexpr float kTrailSeconds = 0.25f;
  static constexpr std::size_t kTrailLength = 6;
  // The longest fall back and the longest wait out of sight, seconds.
  static constexpr float kFallBackSeconds = 4.0f;
  static constexpr float kWaitSeconds = 15.0f;

  // Puts a pilot on the player `root` (which carries the look and the weapon holder).
  static BattlePilot& Attach(Engine::GameObject& root);

  void Update() override;

 private:
  struct Sighting {
    Engine::Vector3 aimPoint{0.0f};
    Engine::Vector3 feet{0.0f};
    float distance = 0.0f;
    bool found = false;
    bool visible = false;
    bool head = false;  // aimPoint is the head
  };
  Sighting ChooseEnemy();
  // The route's next corner toward `goal`, planned again every kReplanSeconds.
  Engine::Vector3 NextCorner(Engine::Vector3 goal);
  // Sets the move keys toward `point` whichever way the view faces.
  void MoveToward(Engine::Vector3 point, bool run);
  void WalkToward(Engine::Vector3 goal);
  void Fight(const Sighting& enemy);
  // Remembers where the pilot stands while nobody is in reach: a place out of sight.
  void LeaveTrail();
  // Whether the pilot is falling back or waiting out of sight to heal, and what it does meanwhile.
  bool Recover(const Sighting& enemy);
  // Reloads a partly spent magazine and leaves a gun with nothing left, while nobody is in reach.
  void TendWeapon();
  zn_Gun* CurrentGun() const;
  float HealthShare() const;

  Engine::Ref<Autopilot> pilot_;
  Engine::Ref<Engine::GameObject> eye_;
  Engine::Ref<zn_PlayerHealthManager> health_;
  Engine::Ref<zn_GunManager> holder_;
  Engine::Ref<Engine::GameObject> target_;
  std::vector<Engine::Vector3> route_;
  std::size_t corner_ = 0;
  float replanIn_ = 0.0f;
  std::array<Engine::Vector3, kTrailLength> trail_{};
  std::size_t trailCount_ = 0;
  float trailIn_ = 0.0f;
  enum class Recovery { None, FallingBack, Waiting };
  Recovery recovery_ = Recovery::None;
  Engine::Vector3 cover_{0.0f};
  float recoveryFor_ = 0.0f;
};

}  // namespace Korvex
