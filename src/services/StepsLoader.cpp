/*
 * Runs startup steps as one routine: Start announces the front step, awaits its Act, and expects
 * the step to have removed itself through EndStep. Steps stay in owned_ after leaving the queue,
 * so pointers found through the type map remain valid.
 */
#include "services/StepsLoader.h"

#include "platform/core/FDebug.h"

namespace Tavrin::Startup {

void StepsLoader::Step::EndStep() {
  if (!loader_ || loader_->steps_.empty()) {
    FDebug::LogError("[Step::EndStep] {0} ({1}) steps.Count == 0", name_, number_);
    return;
  }
  if (loader_->steps_.front() != this) {
    // A step that ends twice would otherwise drop the step after it, which then never runs.
    FDebug::LogError("[Step::EndStep] {0} ({1}) is not the running step", name_, number_);
    return;
  }
  loader_->steps_.pop_front();
}

void StepsLoader::Step::FailStep(const std::string& message) {
  // Neither pops the step nor stops the loader: if Act then returns without EndStep, Start logs it
  // and moves on.
  if (loader_ && loader_->StepFailed.HasSubscribers()) loader_->StepFailed.Raise(*this, message);
}

void StepsLoader::AddStep(std::unique_ptr<Step> step, std::type_index type) {
  if (stepsTypes_.contains(type)) {
    FDebug::LogError("[StepsLoader::AddStep] " + step->Name() + " is double");
    return;
  }
  if (stepsNumbers_.contains(step->Number())) {
    FDebug::LogError("[StepsLoader::AddStep] " + step->Name() + " is double number");
    return;
  }
  step->loader_ = this;
  stepsTypes_[type] = step.get();
  stepsNumbers_[step->Number()] = step.get();
  steps_.push_back(step.get());
  // Moved last because the lines above still read step; the raw pointers stay valid, as only
  // ownership moves.
  owned_.push_back(std::move(step));
}

// The map is sorted by number, so its last key is the highest: steps 1, 5 and 3 give 5.
int StepsLoader::MaxStepNumber() const { return stepsNumbers_.empty() ? 0 : stepsNumbers_.rbegin()->first; }

Engine::Routine StepsLoader::Start() {
  while (!steps_.empty()) {
    Step* step = steps_.front();
    StepStarted.Raise(*step);
    co_await step->Act();
    if (!steps_.empty() && steps_.front() == step) {
      // A step that forgot EndStep would otherwise run again and again without ever waiting.
      FDebug::LogError("[StepsLoader::Start] {0} ({1}) ended without EndStep", step->Name(), step->Number());
      steps_.pop_front();
    }
  }
}

}  // namespace Tavrin::Startup
