#pragma once
// The root component of a bot. It owns the bot's behaviour (BotBehaviourController with its
// target controller) and drives the bot's parts, which the bot builder hands it before Init.
//
// Life: the population manager creates the bot object, the builder fills the references below,
// the manager calls Init; the bot then decides and acts every frame until it dies (Die, from its
// health) or the match ends. A dead bot keeps its object, the body, until the manager destroys it
// or brings it back: a respawn calls Init again on the same object with the same BotInitData (and
// a new spawn point), which starts the next life exactly as a new bot's first.
#include <memory>

#include "bots/BotBehaviourConfig.h"
#include "bots/BotInitData.h"
#include "bots/BotParts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class TargetableObject;

namespace Engine {
class NavMeshAgent;
}

namespace Source::Scripts::AI {

class BotBehaviourController;
class BotTargetController;
class BotsManager;

class BotController : public Engine::Component {
 public:
  BotController();
  ~BotController() override;

  // Set by the bot builder before Init. Every part is optional: a bot without a weapon simply
  // does not shoot, which is what the brain's tests and benchmarks use.
  Engine::Ref<Engine::NavMeshAgent> Agent;
  Engine::InterfaceRef<IBotWeaponController> WeaponController;
  Engine::InterfaceRef<IBotGrenadeController> GrenadeController;
  Engine::InterfaceRef<IBotHealth> HealthController;
  Engine::InterfaceRef<IBotAnimation> AnimationController;
  Engine::InterfaceRef<IBotAimController> AimController;
  Engine::InterfaceRef<IBotLookAtRig> ikController;
  Engine::Ref<TargetableObject> targetableObject;  // the bot as a target of the player's aim assistance
  Engine::Ref<Engine::GameObject> AimTarget;  // the point others aim and shoot at (the bot's root when unset)
  Engine::Ref<Engine::GameObject> ViewPoint;  // the eyes, for line-of-sight tests (the root when unset)
  BotBehaviourConfig behaviourConfig;

  // Called by the population manager right after the bot object is made, and again for each
  // respawn of its body: stores the data, sets the agent's speed to the tier's, copies the
  // behaviour set into the bot's own behaviour, initialises the parts (weapon, grenades, aim,
  // health, animation, the aim-assistance target) and hands the target controller to the look-at
  // rig. A new life drops whoever followed the last one's death.
  void Init(BotsManager& botsManager, const BotInitData& initData);
  // Health reached 0: raises Died, then stops the bot (DisableComponents).
  void Die();

  // Raised by Die before the bot stops.
  Engine::Event<BotController&> Died;
  // Raised when the bot object is destroyed.
  Engine::Event<BotController&> Destroyed;

  bool IsInitialised() const { return behaviour_ != nullptr; }
  bool IsDead() const { return dead_; }
  // Null before Init and once the population manager is gone.
  BotsManager* Manager() const { return botsManager_.Get(); }
  const BotInitData& InitData() const { return initData_; }
  const RoomMemberPtr& Member() const { return initData_.RoomMember; }
  const BotSpawnPoint& SpawnPoint() const { return initData_.SpawnPoint; }
  // Null before Init.
  BotBehaviourController* BehaviourController() const { return behaviour_.get(); }
  BotTargetController* TargetController() const;

  Engine::GameObject& AimPoint() const;
  Engine::GameObject& Eyes() const;

  void Update() override;
  void OnDestroy() override;

 private:
  // Death and the end of the match: no more updates, the agent stops, the trigger is released,
  // animation and weapon stop, the target is dropped.
  void DisableComponents();
  void InitParts();

  Engine::InterfaceRef<BotsManager> botsManager_;
  BotInitData initData_;
  std::unique_ptr<BotBehaviourController> behaviour_;
  bool dead_ = false;
  Engine::Subscription gameLeft_;
  Engine::Subscription roundEnd_;
};

}  // namespace Source::Scripts::AI
