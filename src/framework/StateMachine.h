#pragma once
// A minimal state machine; states are owned by whoever built them.
namespace Source::Scripts::Utils {

class IState {
 public:
  virtual ~IState() = default;
  virtual void EnterState() = 0;
  virtual void UpdateState() = 0;
  virtual void ExitState() = 0;
};

class StateMachine {
 public:
  explicit StateMachine(IState& startState) : current_(&startState) { current_->EnterState(); }
  IState& CurrentState() const { return *current_; }
  // Changing to the current state does nothing.
  void ChangeState(IState& newState) {
    if (&newState == current_) return;
    current_->ExitState();
    current_ = &newState;
    current_->EnterState();
  }
  void UpdateState() { current_->UpdateState(); }

 private:
  IState* current_;
};

}  // namespace Source::Scripts::Utils
