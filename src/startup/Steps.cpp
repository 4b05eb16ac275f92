#include "startup/Steps.h"

namespace Source::Scripts::Startup::Steps {

Engine::Routine CallStep::Act() {
  Work();
  EndStep();
  co_return;
}

void AddStartupSteps(StepsLoader& loader) {
  loader.AddStep(std::make_unique<FirstStep>());
  loader.AddStep(std::make_unique<Tavrin::Startup::Steps::WebGLInitStep>());
  loader.AddStep(std::make_unique<ConfigWebLoadStep>());
  loader.AddStep(std::make_unique<GameOptionsInitStep>());
  loader.AddStep(std::make_unique<DeviceInitStep>());
  loader.AddStep(std::make_unique<DalInitStep>());
  loader.AddStep(std::make_unique<Tavrin::Startup::Steps::UserInitStep>());
  loader.AddStep(std::make_unique<AdvertInitStep>());
  loader.AddStep(std::make_unique<AnalyticStep>());
  loader.AddStep(std::make_unique<NotificationsInitStep>());
  loader.AddStep(std::make_unique<AppTrackingTransparencyStep>());
  loader.AddStep(std::make_unique<SyncDataStep>());
  loader.AddStep(std::make_unique<FinalStep>());
}

}  // namespace Source::Scripts::Startup::Steps
