#pragma once
// The startup steps, added and run in the order of MakeStartupSteps(). Each initialises one service
// and ends; the configuration download and the server data go on in the background.
#include <memory>
#include <vector>

#include "startup/StepsLoader.h"

namespace Source::Scripts::Startup::Steps {

using Tavrin::Startup::StepsLoader;

// A step whose work is a plain call (or nothing); `work` runs, then the step ends.
class CallStep : public StepsLoader::Step {
 public:
  using Step::Step;
  Engine::Routine Act() override;

 protected:
  virtual void Work() {}
};

class FirstStep final : public CallStep {
 public:
  FirstStep() : CallStep(10, "FirstStep") {}
};
class ConfigWebLoadStep final : public CallStep {
 public:
  ConfigWebLoadStep() : CallStep(30, "ConfigWebLoadStep") {}
};
class GameOptionsInitStep final : public CallStep {
 public:
  GameOptionsInitStep() : CallStep(50, "GameOptionsInitStep") {}
};
class DeviceInitStep final : public CallStep {
 public:
  DeviceInitStep() : CallStep(55, "DeviceInitStep") {}
};
class DalInitStep final : public CallStep {
 public:
  DalInitStep() : CallStep(60, "DalInitStep") {}
};
class AdvertInitStep final : public CallStep {
 public:
  AdvertInitStep() : CallStep(70, "AdvertInitStep") {}
};
class AnalyticStep final : public CallStep {
 public:
  AnalyticStep() : CallStep(75, "AnalyticStep") {}
};
class NotificationsInitStep final : public CallStep {
 public:
  NotificationsInitStep() : CallStep(80, "NotificationsInitStep") {}
};
class AppTrackingTransparencyStep final : public CallStep {
 public:
  AppTrackingTransparencyStep() : CallStep(85, "AppTrackingTransparencyStep") {}
};
class SyncDataStep final : public CallStep {
 public:
  SyncDataStep() : CallStep(90, "SyncDataStep") {}
};
class FinalStep final : public CallStep {
 public:
  FinalStep() : CallStep(100, "FinalStep") {}
};

// Adds every step to the loader, in run order.
void AddStartupSteps(StepsLoader& loader);

}  // namespace Source::Scripts::Startup::Steps

namespace Tavrin::Startup::Steps {

class WebGLInitStep final : public Source::Scripts::Startup::Steps::CallStep {
 public:
  WebGLInitStep() : CallStep(15, "WebGLInitStep") {}
};
class UserInitStep final : public Source::Scripts::Startup::Steps::CallStep {
 public:
  UserInitStep() : CallStep(65, "UserInitStep") {}
};

}  // namespace Tavrin::Startup::Steps
