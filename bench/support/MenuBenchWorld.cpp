/*
 * Sets up the engine pieces of a menu benchmark in order of dependence, the loop over the world
 * and the presentation as a system of the loop, and undoes it from the scene inwards.
 */
#include "support/MenuBenchWorld.h"

#include <filesystem>
#include <string>

#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Font.h"

namespace Bench {

MenuBenchWorld::MenuBenchWorld(glm::vec2 screenSize) {
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  world = std::make_unique<Engine::World>();
  loop = std::make_unique<Engine::FrameLoop>(*world);
  presentation = std::make_unique<Engine::Presentation>();
  std::string error;
  presentation->Canvas().SetFonts(
      Engine::UI::FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error));
  presentation->Canvas().SetScreenSize(screenSize);
  loop->AddSystem(*presentation);
  Engine::SceneManager::Register("Empty", [] {});
}

MenuBenchWorld::~MenuBenchWorld() {
  Engine::SceneManager::LoadSceneImmediate("Empty");
  // Unregistered while both still exist. Left to the members' reverse declaration order, the
  // presentation would be destroyed first, while the loop still listed it.
  loop->RemoveSystem(*presentation);
  loop.reset();
  world.reset();
  presentation.reset();
}

}  // namespace Bench
