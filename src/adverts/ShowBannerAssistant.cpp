/*
 * Turns scene-load events into banner wishes for AdsBannerDisplayer.
 */
#include "adverts/ShowBannerAssistant.h"

#include <exception>
#include <string>

#include "adverts/AdsBannerDisplayer.h"
#include "platform/core/FDebug.h"
#include "platform/core/Scenes.h"

namespace Source::Scripts::Advert {

void ShowBannerAssistant::Awake() {
  // The subscription is kept in a member so that it is held as long as the component.
  sceneLoaded_ = Engine::SceneManager::SceneLoaded().Subscribe([](const std::string& scene) { OnSceneLoaded(scene); });
}

void ShowBannerAssistant::OnSceneLoaded(const std::string& scene) {
  if (scene == "First") return;
  // Any scene other than the two named counts as one without a banner, so a newly added scene
  // hides it by default.
  if (scene != "MainMenu") {
    AdsBannerDisplayer::HideBanner();
    return;
  }
  try {
    AdsBannerDisplayer::ShowBanner();
  } catch (const std::exception& e) {
    FDebug::LogError("Banner: {0}", e.what());
  }
}

}  // namespace Source::Scripts::Advert
