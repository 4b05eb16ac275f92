#pragma once
// A dead bot's fall: the body's boxes stop following the animation and become a ragdoll of jointed
// rigid bodies that drops onto the map and settles there, carrying the held weapon with the torso.
// It starts with the bot's last velocity; a kill by a blast (a grenade or a launcher round) also
// throws every limb away from the burst.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
}

class BotRagdoll : public Engine::Component {
 public:
  // Set by the bot builder.
  std::vector<Engine::Ref<Engine::Rigidbody>> limbs;
  Engine::Ref<Engine::GameObject> torso;            // the held weapon rides on it once the bot falls
  Engine::Ref<Engine::GameObject> weaponContainer;

  // `weaponName` and `from` are the killing hit's: a blast's centre for a blast.
  void Fall(std::string_view weaponName, Engine::Vector3 from);
  bool Fallen() const { return fallen_; }

  void Update() override;

  // Whether a kill by `weaponName` is a blast's.
  static bool IsBlast(std::string_view weaponName);

 private:
  bool fallen_ = false;
  Engine::Vector3 lastPosition_{0.0f};
  Engine::Vector3 velocity_{0.0f};
  bool hasLastPosition_ = false;
};
