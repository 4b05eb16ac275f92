#pragma once
// A dead bot's fall: the body's boxes stop following the animation and become a ragdoll of jointed
// rigid bodies that drops onto the map and settles there, carrying the held weapon with the torso.
// It starts with the bot's last velocity; a kill by a blast (a grenade or a launcher round) also
// throws every limb away from the burst. Once it has settled (RagdollSettling: every limb at rest,
// or the fall has gone on for kLongestFall), the body is frozen where it lies: it keeps its pose and
// its colliders but leaves the simulation, so a field of dead bodies costs the physics nothing.
#include <string_view>
#include <vector>

#include "damage/RagdollSettling.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
}

class BotRagdoll : public Engine::Component {
 public:
  // How long a body falls unfrozen at most.
  static constexpr float kLongestFall = RagdollSettling::kLongestFall;

  // Set by the bot builder.
  std::vector<Engine::Ref<Engine::Rigidbody>> limbs;
  Engine::Ref<Engine::GameObject> torso;            // the held weapon rides on it once the bot falls
  Engine::Ref<Engine::GameObject> weaponContainer;

  // `weaponName` and `from` are the killing hit's: a blast's centre for a blast.
  void Fall(std::string_view weaponName, Engine::Vector3 from);
  // The body stands up for a new life (a respawn, after RestoreLivingBody): the held weapon goes
  // back under `body`, and the next death falls again from the velocity of that life.
  void StandUp(Engine::GameObject& body);
  bool Fallen() const { return fallen_; }
  bool Frozen() const { return frozen_; }

  void Update() override;

  // Whether a kill by `weaponName` is a blast's.
  static bool IsBlast(std::string_view weaponName);

 private:
  void TrackVelocity(float dt);
  void WatchTheFall(float dt);

  bool fallen_ = false;
  bool frozen_ = false;
  Engine::Vector3 lastPosition_{0.0f};
  Engine::Vector3 velocity_{0.0f};
  bool hasLastPosition_ = false;
  RagdollSettling settling_;
};
