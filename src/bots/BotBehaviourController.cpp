/*
 * Runs one bot's decisions from shared, read-only set data and per-bot state held in arrays that
 * match it index by index. Each frame Update advances the calculations, then the target
 * controller, then decides if the interval has passed, and last updates the running action, so an
 * action works on what was perceived up to that frame. A target reset enters the same UpdateAction
 * outside that rhythm. ActionRunner is a short-lived view that pairs an action's data with its
 * state.
 */
#include "bots/BotBehaviourController.h"

#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/BotsManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace Source::Scripts::AI {

// The generic part of an action's life: sub-action picking and the timers. The kind's own part is
// in OnActionStart / OnActionUpdate / OnActionStop.
struct ActionRunner {
  BotBehaviourController& behaviour;
  const ActionData& data;
  ActionState& state;

  // index counts within this action; firstSubAction shifts it into the bot-wide array, so index 1
  // of an action that starts at 2 is entry 3.
  SubActionState& Sub(int index) const { return behaviour.subActions_[state.firstSubAction + index]; }

  void StopSubActions() const {
    for (std::size_t i = 0; i < data.subActions.size(); ++i) Sub(static_cast<int>(i)) = {};
    state.hasSubAction = false;
  }

  // Stops every sub-action and starts a random one (possibly the same again); a sub-action's start
  // runs its update at once.
  void PickSubAction() const {
    StopSubActions();
    if (data.subActions.empty()) return;
    // The upper bound must be left out of the draw, since the result indexes subActions directly.
    state.currentSubAction = Engine::Random::Range(0, static_cast<int>(data.subActions.size()));
    state.hasSubAction = true;
    OnSubActionUpdate(data.subActions[state.currentSubAction], behaviour);
  }

  void UpdateInner() const {
    state.timer = 0.0f;
    OnActionUpdate(data, state, behaviour);
  }

  void Start() const {
    PickSubAction();
    UpdateInner();
    OnActionStart(data, state, behaviour);
  }

  void Stop() const {
    StopSubActions();
    OnActionStop(data, state, behaviour);
  }

  void Update(float dt) const {
    if (state.hasSubAction) {
      SubActionState& sub = Sub(state.currentSubAction);
      sub.durationTimer += dt;
      if (sub.durationTimer >= data.subActions[state.currentSubAction].duration) PickSubAction();
      // Fetched again because the pick above may have changed currentSubAction. A fresh pick has
      // zeroed timers, so after a 0.02 s frame its updateTimer is 0.02.
      SubActionState& current = Sub(state.currentSubAction);
      const SubActionData& currentData = data.subActions[state.currentSubAction];
      current.updateTimer += dt;
      if (current.updateTimer >= currentData.updateInterval) {
        current.updateTimer = 0.0f;
        OnSubActionUpdate(currentData, behaviour);
      }
    }
    state.timer += dt;
    if (state.timer >= data.updateInterval) UpdateInner();
  }

  float Probability() const {
    // An action without conditions scores exactly 0.
    float sum = 0.0f;
    for (const ConditionData& condition : data.conditions) sum += ConditionProbability(condition, behaviour);
    return sum;
  }
};

// The config is kept by reference and must outlive the controller; set must not be null, as its
// sizes are read here.
BotBehaviourController::BotBehaviourController(BotsManager* botsManager, BotController& bot,
                                               std::shared_ptr<const BotBehaviourSet> set,
                                               const BotBehaviourConfig& config)
    : bot_(bot),
      botsManager_(botsManager),
      set_(std::move(set)),
      config_(config),
      targetController_(std::make_shared<BotTargetController>(bot)) {
  targetReset_ = targetController_->Reset.Subscribe([this] { OnTargetReset(); });
  calculations_.resize(set_->Calculations.size());
  actions_.resize(set_->Actions.size());
  // Room for a crowded view, so that perception does not grow it while the battle runs.
  scratch_.reserve(kScratchReserve);
  SetUpPieces();
}

void BotBehaviourController::SetUpPieces() {
  for (std::size_t i = 0; i < calculations_.size(); ++i) {
    calculations_[i] = {};
    InitCalculation(set_->Calculations[i], calculations_[i], *this);
  }
  std::size_t subActionCount = 0;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    actions_[i] = {};
    // Actions with 2, 0 and 1 sub-actions get the starts 0, 2 and 2, and three states are made in
    // all.
    actions_[i].firstSubAction = static_cast<std::uint32_t>(subActionCount);
    subActionCount += set_->Actions[i].subActions.size();
    InitAction(set_->Actions[i], actions_[i]);
  }
  subActions_.assign(subActionCount, {});
}

void BotBehaviourController::Restart() {
  // Comes first, so that whatever a Reset raised here decides is wiped by the steps below.
  targetController_->Forget();
  SetUpPieces();
  scratch_.clear();
  currentAction_ = -1;
  hasAction_ = false;
  timer_ = FLT_MAX;
}

BotBehaviourController::~BotBehaviourController() {
  // The target controller is shared and may outlive this object, so its Reset must stop calling
  // into it.
  targetReset_.Reset();
  calculations_.clear();
}

void BotBehaviourController::UpdateCalculations(float dt) {
  for (std::size_t i = 0; i < calculations_.size(); ++i) {
    CalculationState& state = calculations_[i];
    const CalculationData& data = set_->Calculations[i];
    state.timer += dt;
    if (state.timer >= data.updateInterval) {
      state.timer = 0.0f;
      UpdateCalculation(data, state, *this);
    }
  }
}

void BotBehaviourController::Update() {
  const float dt = Engine::Time::DeltaTime();
  UpdateCalculations(dt);
  timer_ += dt;
  targetController_->Update();
  if (timer_ > set_->ActionUpdateInterval) UpdateAction();
  if (hasAction_) ActionRunner{*this, set_->Actions[currentAction_], actions_[currentAction_]}.Update(dt);
}

void BotBehaviourController::UpdateAction() {
  timer_ = 0.0f;
  // A stopped bot (dead, or the match over) decides nothing more.
  if (BotController* bot = bot_.Get(); !bot || !bot->Enabled()) return;
  int best = -1;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const float score = ActionRunner{*this, set_->Actions[i], actions_[i]}.Probability();
    // Scores of 0, 1 and 1 move best through 0 and 1 to 2. If every score is negative, best stays
    // -1 and the running action carries on.
    if (score >= bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  if (best < 0 || (hasAction_ && best == currentAction_)) return;
  if (hasAction_) ActionRunner{*this, set_->Actions[currentAction_], actions_[currentAction_]}.Stop();
  // Set before Start, so a decision raised while the action starts compares against the new one.
  currentAction_ = best;
  hasAction_ = true;
  ActionRunner{*this, set_->Actions[best], actions_[best]}.Start();
}

}  // namespace Source::Scripts::AI
