#pragma once
// The behaviour engine of one bot. Every frame it runs the calculations of the bot's behaviour set
// on their timers, refreshes the target controller and, every ActionUpdateInterval, scores the
// actions by their conditions: the best one runs until another scores higher (ties go to the later
// action in the set; an action scoring exactly 0 is taken when nothing scores more; none is taken
// when every action scores below 0). Losing the target re-decides at once.
//
// The set is immutable shared data; what belongs to one bot (every timer, the current action and
// sub-action, the subscriptions of the event-driven calculations) lives in three flat arrays made
// once at construction, so a decision allocates nothing.
#include <cfloat>
#include <memory>
#include <vector>

#include "bots/BehaviourPieces.h"
#include "bots/BotBehaviourSet.h"
#include "match/RoomMember.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::AI {

class BotController;
class BotTargetController;
class BotsManager;
struct BotBehaviourConfig;

class BotBehaviourController {
 public:
  // Creates the target controller, binds re-deciding to its Reset, then sets up every calculation
  // and every action (with its conditions and sub-actions) of `set`.
  BotBehaviourController(BotsManager* botsManager, BotController& bot, std::shared_ptr<const BotBehaviourSet> set,
                         const BotBehaviourConfig& config);
  // Disposes: the calculations' subscriptions go, Reset is no longer followed.
  ~BotBehaviourController();
  // Starts again as a new controller of the same bot and set would (a respawned bot's next life):
  // no action, every timer and state back to its start, the target forgotten, the calculations set
  // up again. Their arrays keep their room, so nothing is allocated.
  void Restart();
  BotBehaviourController(const BotBehaviourController&) = delete;
  BotBehaviourController& operator=(const BotBehaviourController&) = delete;

  // One frame (Time::DeltaTime()).
  void Update();
  // Scores the actions and switches to the best one (see above).
  void UpdateAction();
  void OnTargetReset() { UpdateAction(); }

  BotTargetController& TargetController() { return *targetController_; }
  const std::shared_ptr<BotTargetController>& SharedTargetController() const { return targetController_; }
  const BotBehaviourSet& Set() const { return *set_; }
  const BotBehaviourConfig& Config() const { return config_; }
  BotController& Bot() const { return *bot_; }
  BotsManager* Manager() const { return botsManager_.Get(); }

  bool HasAction() const { return hasAction_; }
  // The index in Set().Actions of the running action, or -1.
  int CurrentActionIndex() const { return hasAction_ ? currentAction_ : -1; }
  const ActionState* CurrentActionState() const { return hasAction_ ? &actions_[currentAction_] : nullptr; }
  const ActionState& ActionStateAt(int index) const { return actions_[index]; }

  // Scratch list for perception queries, shared by the bot's calculations within one call.
  std::vector<const RoomMemberPtr*>& Scratch() { return scratch_; }
  std::vector<SubActionState>& SubActionStates() { return subActions_; }

 private:
  friend struct ActionRunner;
  // Every calculation, action and sub-action at its start.
  void SetUpPieces();
  void UpdateCalculations(float dt);

  Engine::Ref<BotController> bot_;
  Engine::InterfaceRef<BotsManager> botsManager_;
  std::shared_ptr<const BotBehaviourSet> set_;
  const BotBehaviourConfig& config_;
  std::shared_ptr<BotTargetController> targetController_;
  Engine::Subscription targetReset_;

  std::vector<CalculationState> calculations_;  // by index in Set().Calculations
  std::vector<ActionState> actions_;            // by index in Set().Actions
  std::vector<SubActionState> subActions_;      // every action's sub-actions, one run after another
  static constexpr std::size_t kScratchReserve = 64;
  std::vector<const RoomMemberPtr*> scratch_;

  int currentAction_ = -1;
  bool hasAction_ = false;
  float timer_ = FLT_MAX;  // the first frame decides at once
};

}  // namespace Source::Scripts::AI
