#pragma once
// Follows the scenes for the banner: the main menu asks for it, battles hide it, the start scene
// changes nothing. Lives on an object that survives scene loads.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Source::Scripts::Advert {

class ShowBannerAssistant : public Engine::Component {
 public:
  void Awake() override;

 private:
  static void OnSceneLoaded(const std::string& scene);
  Engine::Subscription sceneLoaded_;
};

}  // namespace Source::Scripts::Advert
