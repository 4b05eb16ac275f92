#pragma once
// The startup steps, added and run in the order of MakeStartupSteps(). Each initialises one service
// and ends; the configuration download and the server data go on in the background.
#include <memory>
#include <vector>

#include "services/StepsLoader.h"

namespace Source::Scripts::Startup::Steps {

using Tavrin::Startup::StepsLoader;

// A step whose work is a plain call (or nothing); Work() runs, then the step ends.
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
// Offline builds take the built-in configuration before going on; the others start the download
// in the background and go on at once.
class ConfigWebLoadStep final : public StepsLoader::Step {
 public:
  ConfigWebLoadStep() : Step(30, "ConfigWebLoadStep") {}
  Engine::Routine Act() override;
};
class GameOptionsInitStep final : public CallStep {
 public:
  GameOptionsInitStep() : CallStep(50, "GameOptionsInitStep") {}

 protected:
  void Work() override;
};
class DeviceInitStep final : public CallStep {
 public:
  DeviceInitStep() : CallStep(55, "DeviceInitStep") {}

 protected:
  void Work() override;
};
// Wires the server client to the game's transport and fills its store, game and language.
class DalInitStep final : public CallStep {
 public:
  DalInitStep() : CallStep(60, "DalInitStep") {}

 protected:
  void Work() override;
};
class AdvertInitStep final : public CallStep {
 public:
  AdvertInitStep() : CallStep(70, "AdvertInitStep") {}

 protected:
  void Work() override;
};
class AnalyticStep final : public CallStep {
 public:
  AnalyticStep() : CallStep(75, "AnalyticStep") {}

 protected:
  void Work() override;
};
class NotificationsInitStep final : public CallStep {
 public:
  NotificationsInitStep() : CallStep(80, "NotificationsInitStep") {}

 protected:
  void Work() override;
};
class AppTrackingTransparencyStep final : public CallStep {
 public:
  AppTrackingTransparencyStep() : CallStep(85, "AppTrackingTransparencyStep") {}
};
class SyncDataStep final : public CallStep {
 public:
  SyncDataStep() : CallStep(90, "SyncDataStep") {}

 protected:
  void Work() override;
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

 protected:
  void Work() override;
};

}  // namespace Tavrin::Startup::Steps
