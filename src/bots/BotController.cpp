/*
 * Starts, runs and stops one bot. Init clears what the last life left behind, readies the
 * behaviour and then the parts, so a new body and a respawned one take the same path. Update
 * passes each frame to the behaviour, until death, the end of the round or leaving the game leads
 * to DisableComponents. The behaviour object outlives that stop, which lets a later Init restart
 * it; OnDestroy releases it.
 */
#include "bots/BotController.h"

#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"
#include "autoaim/TargetableObject.h"
#include "bots/BotsManager.h"
#include "match/zn_EventHandler.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Source::Scripts::AI {
namespace {

// Stand-ins for a part the template lacks, so the others are initialised all the same.
class NoAnimation final : public IBotAnimation {
 public:
  void Init(BotController&, IBotHealth&) override {}
  void SetUpperState(BotUpperState) override {}
  void Disable() override {}
};

class NoHealth final : public IBotHealth {
 public:
  void Init(BotController&, IBotAnimation&) override {}
  Engine::Event<int>& Damaged() override { return damaged_; }

 private:
  Engine::Event<int> damaged_;
};

}  // namespace

BotController::BotController() = default;
BotController::~BotController() = default;

void BotController::Init(BotsManager& botsManager, const BotInitData& initData) {
  // A respawned body: its last life's watchers (markers, the population's entry, the arena's hit
  // count) go with that life, before this life's brain and parts follow it.
  Died.Clear();
  if (IBotHealth* health = HealthController.Get()) health->Damaged().Clear();
  dead_ = false;
  SetEnabled(true);
  // The handlers capture this, so their subscriptions are kept in members and released in
  // OnDestroy.
  gameLeft_ = zn_EventHandler::GameLeft().Subscribe([this] { DisableComponents(); });
  roundEnd_ = zn_EventHandler::OnRoundEnd().Subscribe([this] { DisableComponents(); });
  botsManager_ = &botsManager;
  initData_ = initData;
  if (!initData_.BehaviourSet) initData_.BehaviourSet = SafeBehaviourSet();
  if (Engine::NavMeshAgent* agent = Agent.Get()) agent->speed = initData_.TierData.Speed;
  // Compares addresses, not contents: the same set object under the same manager restarts the
  // behaviour, while another object with equal contents builds a new one.
  if (behaviour_ && &behaviour_->Set() == initData_.BehaviourSet.get() && behaviour_->Manager() == &botsManager) {
    behaviour_->Restart();
  } else {
    behaviour_ = std::make_unique<BotBehaviourController>(&botsManager, *this, initData_.BehaviourSet, behaviourConfig);
  }
  // The parts come after the behaviour because TargetController() returns null until it exists.
  InitParts();
  if (IBotLookAtRig* rig = ikController.Get()) rig->Init(behaviour_->SharedTargetController());
}

void BotController::InitParts() {
  // Static, so the references stay valid after this call; bots without the part share these two
  // objects.
  static NoAnimation noAnimation;
  static NoHealth noHealth;
  IBotAnimation* animation = AnimationController.Get();
  IBotHealth* health = HealthController.Get();
  if (IBotWeaponController* weapon = WeaponController.Get()) {
    weapon->Init(*botsManager_.Get(), *this, behaviourConfig, animation ? *animation : noAnimation);
  }
  if (IBotGrenadeController* grenades = GrenadeController.Get()) grenades->Init(*this);
  // The aim takes the agent by reference, so without an agent it is not initialised at all.
  if (IBotAimController* aim = AimController.Get(); aim && Agent) aim->Init(*this, *Agent);
  if (health) health->Init(*this, animation ? *animation : noAnimation);
  if (animation) animation->Init(*this, health ? *health : noHealth);
  if (TargetableObject* target = targetableObject.Get()) target->Init(*this);
}

BotTargetController* BotController::TargetController() const {
  return behaviour_ ? &behaviour_->TargetController() : nullptr;
}

Engine::GameObject& BotController::AimPoint() const {
  Engine::GameObject* aim = AimTarget.Get();
  return aim ? *aim : gameObject();
}

Engine::GameObject& BotController::Eyes() const {
  Engine::GameObject* eyes = ViewPoint.Get();
  return eyes ? *eyes : gameObject();
}

void BotController::Update() {
  if (behaviour_) behaviour_->Update();
}

void BotController::Die() {
  // Since dead_ is set before the event, a second killing hit, or a Died handler that calls Die
  // again, ends here and Died goes out once per life.
  if (dead_) return;
  dead_ = true;
  Died.Raise(*this);
  DisableComponents();
}

// Can run twice in one life, on death and again at the end of the round; the target controller
// then raises Reset both times.
void BotController::DisableComponents() {
  SetEnabled(false);
  if (Engine::NavMeshAgent* agent = Agent.Get()) agent->Stop();
  if (IBotWeaponController* weapon = WeaponController.Get()) {
    weapon->EnableShooting(false);
    weapon->Disable();
  }
  if (IBotAnimation* animation = AnimationController.Get()) animation->Disable();
  if (behaviour_) behaviour_->TargetController().ResetTarget();
}

void BotController::OnDestroy() {
  // Raised while the behaviour still exists, so handlers can still reach the target controller.
  Destroyed.Raise(*this);
  gameLeft_.Reset();
  roundEnd_.Reset();
  behaviour_.reset();
}

}  // namespace Source::Scripts::AI
