/*
 * Drives the start screen from the first step to the main menu. Start() launches the Startup()
 * coroutine, which fills a StepsLoader, awaits it and lets the bar finish; the loader's events
 * come back through OnStepStarted and OnStepFailed.
 */
#include "startup/StartupController.h"

#include "platform/core/FDebug.h"
#include "platform/core/Scenes.h"
#include "sync/SyncDataStorage.h"
#include "startup/Consts.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"
#include "startup/Steps.h"

namespace Source::Scripts::Startup {

using Tavrin::Startup::StepsLoader;

void StartupController::Awake() {
  if (view_) view_->Init();
}

void StartupController::Start() { StartRoutine(Startup()); }

Engine::Routine StartupController::Startup() {
  // Comes first because later steps use the ticker that this call finds.
  Tavrin::Startup::EntryPoint::Init();
  loader_ = std::make_unique<StepsLoader>(*this);
  // Both subscriptions are made before the loader starts, so the very first step is reported too.
  started_ = loader_->StepStarted.Subscribe([this](StepsLoader::Step& step) { OnStepStarted(step); });
  failed_ = loader_->StepFailed.Subscribe(
      [this](StepsLoader::Step& step, const std::string& message) { OnStepFailed(step, message); });
  Steps::AddStartupSteps(*loader_);
  // Needs the steps already added: the last one, FinalStep, is number 100, so the bar runs from 0
  // to 100.
  if (bar_) bar_->Setup(0, loader_->MaxStepNumber());

  co_await loader_->Start();

  // The condition captures this copy instead of the controller, and a bar that is gone ends the
  // wait.
  const Engine::Ref<StartupBar> bar = bar_;
  co_await Engine::WaitWhile([bar] { return bar && bar->IsPlaying(); });
  if (bar_) bar_->Kill();

  // A blocked version stays on the start scene, where the update popup is.
  if (!Tavrin::Startup::EntryPoint::SyncData().NotSupportedVersion) {
    Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
  }
}

void StartupController::OnStepStarted(StepsLoader::Step& step) {
  FDebug::Log("[StartupController] step {0}/{1} {2}", step.Number(), loader_->MaxStepNumber(), step.Name());
  if (bar_) bar_->Process(step.Number());
}

void StartupController::OnStepFailed(StepsLoader::Step& step, const std::string& message) {
  FDebug::LogError("[StartupController::OnStepFailed] Step {0} ({1}) failed: {2}", step.Name(), step.Number(), message);
  // A failed step ends the application; there is no retry.
  Tavrin::Utils::ApplicationHelper::Quit();
}

}  // namespace Source::Scripts::Startup
