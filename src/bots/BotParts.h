#pragma once
// The parts of a bot that its controller drives, as small interfaces: the body's components
// implement them and the bot builder hands them to BotController before Init. BotController::Init
// initialises them in the order weapon, grenades, aim, health, animation, and DisableComponents
// stops them on death and at the end of the match.
//
// Each part may subscribe to BotController::Died itself (the weapon stops its routines, the aim
// lets go); the controller's own calls below come on top of that.
#include <memory>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
class NavMeshAgent;
}

namespace Source::Scripts::AI {

class BotController;
class BotTargetController;
class BotsManager;
struct BotBehaviourConfig;

// The upper body's poses, set by the actions (Shoot, HoldPoint) and the weapon (Fire, Reload).
enum class BotUpperState { Idle, Fire, Reload, HoldPoint };

class IBotHealth;

class IBotAnimation {
 public:
  virtual ~IBotAnimation() = default;
  virtual void Init(BotController& bot, IBotHealth& health) = 0;
  virtual void SetUpperState(BotUpperState state) = 0;
  // Stops animating (death, end of the match).
  virtual void Disable() = 0;
};

class IBotHealth {
 public:
  virtual ~IBotHealth() = default;
  virtual void Init(BotController& bot, IBotAnimation& animation) = 0;
  // Raised on every accepted hit with the dealer's member id, before a killing hit's death.
  virtual Engine::Event<int>& Damaged() = 0;
};

class IBotWeaponController {
 public:
  virtual ~IBotWeaponController() = default;
  virtual void Init(BotsManager& botsManager, BotController& bot, const BotBehaviourConfig& config,
                    IBotAnimation& animation) = 0;
  // Holds (true) or releases the trigger; the weapon fires on its own clock while held.
  virtual void EnableShooting(bool state) = 0;
  // Stops the weapon for good (death, end of the match); the trigger is released first.
  virtual void Disable() = 0;
};

class IBotGrenadeController {
 public:
  virtual ~IBotGrenadeController() = default;
  virtual void Init(BotController& bot) = 0;
  // Starts one throw at the bot's target.
  virtual void ThrowGrenade() = 0;
  virtual bool HasGrenade() const = 0;
};

class IBotAimController {
 public:
  virtual ~IBotAimController() = default;
  virtual void Init(BotController& bot, Engine::NavMeshAgent& agent) = 0;
  // On: turns the body toward `target` each frame and takes body rotation from the agent; off:
  // hands rotation back to the agent.
  virtual void Enable(bool state, Engine::Ref<Engine::GameObject> target) = 0;
};

// The look-at rig: looks at the target's aim point while the target is visible and in front.
class IBotLookAtRig {
 public:
  virtual ~IBotLookAtRig() = default;
  // The target controller lives as long as the bot's behaviour: the rig reads it through the weak
  // pointer each frame and stops looking once it is gone.
  virtual void Init(std::weak_ptr<const BotTargetController> targetController) = 0;
};

}  // namespace Source::Scripts::AI
