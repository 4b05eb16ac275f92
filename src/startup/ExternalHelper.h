#pragma once
// Framework-side access to the game: the message and reward hooks and the entry point, created on
// first use, with the game's constants on the maker's server.
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "startup/EntryPoint.h"
#include "startup/Messager.h"

namespace Source::Scripts::UI {
class IMessageWindows;
}

namespace Tavrin {

class ExternalHelper {
 public:
  static constexpr std::uint16_t GameId = 121;
  static constexpr int DefaultWendaroReward = 1000;

  static Messager& GetMessager();
  static UI::Rewarder& GetRewarder();
  static Startup::BaseEntryPoint& GetEntryPoint();
  // True exactly for the main menu: the scene where promotions look for their links.
  static bool IsSeekScene(std::string_view sceneName) { return sceneName == "MainMenu"; }
  // The menus register their windows here when their scene is built. The windows are used only
  // while `owner` (the component that implements them) is alive.
  static void SetMessageWindows(Engine::Component& owner, Source::Scripts::UI::IMessageWindows& windows);
  static Source::Scripts::UI::IMessageWindows* MessageWindows();
};

}  // namespace Tavrin
