#pragma once
// The player played by code in a battle, through the autopilot (the same commands a person's
// keys, mouse and fingers give): it picks the nearest living enemy, walks the navigation mesh
// toward it while it is out of sight, and stands and fires at its aim point once it is in sight
// and under the crosshair. The simulator and the whole-match tests put one on each spawned player.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Autopilot;

namespace Korvex {

class BattlePilot : public Engine::Component {
 public:
  // Seconds between route plans toward the chosen enemy.
  static constexpr float kReplanSeconds = 0.5f;
  // Degrees off the aim point within which the pilot fires.
  static constexpr float kFireCone = 4.0f;

  // Puts a pilot on the player `root` (which carries the look and the weapon holder).
  static BattlePilot& Attach(Engine::GameObject& root);

  void Update() override;

 private:
  struct Sighting {
    Engine::Vector3 aimPoint{0.0f};
    Engine::Vector3 feet{0.0f};
    bool found = false;
    bool visible = false;
  };
  Sighting ChooseEnemy() const;
  void WalkToward(Engine::Vector3 goal);

  Engine::Ref<Autopilot> pilot_;
  Engine::Ref<Engine::GameObject> eye_;
  std::vector<Engine::Vector3> route_;
  std::size_t corner_ = 0;
  float replanIn_ = 0.0f;
};

}  // namespace Korvex
