#pragma once
// The start scene's controller: brings every service up through the numbered steps while the
// progress bar follows, then loads the main menu — unless the version turned out to be blocked.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "startup/StartupView.h"
#include "services/StepsLoader.h"

namespace Source::Scripts::Startup {

class StartupController : public Engine::Component, public Tavrin::Startup::IStartupController {
 public:
  StartupController(StartupView& view, StartupBar& bar, UpdatePopup& popup)
      : view_(view), bar_(bar), updatePopup_(popup) {}

  void Awake() override;
  void Start() override;
  void StopAllRoutines() override { Component::StopAllRoutines(); }

  UpdatePopup* GetUpdatePopup() const { return updatePopup_.Get(); }
  Tavrin::Startup::StepsLoader* Loader() const { return loader_.get(); }

 private:
  Engine::Routine Startup();
  void OnStepStarted(Tavrin::Startup::StepsLoader::Step& step);
  void OnStepFailed(Tavrin::Startup::StepsLoader::Step& step, const std::string& message);

  Engine::Ref<StartupView> view_;
  Engine::Ref<StartupBar> bar_;
  Engine::Ref<UpdatePopup> updatePopup_;
  std::unique_ptr<Tavrin::Startup::StepsLoader> loader_;
  Engine::Subscription started_;
  Engine::Subscription failed_;
};

}  // namespace Source::Scripts::Startup
