#pragma once
// Framework-side access to the game: the message and reward hooks and the entry point, created on
// first use by the factory the game installs (the framework cannot name the game's classes), with
// the game's constants on the maker's server.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "services/BaseEntryPoint.h"
#include "services/Messager.h"

namespace Source::Scripts::UI {
class IMessageWindows;
}

namespace Tavrin {

struct ExternalHooks {
  std::unique_ptr<Messager> messager;
  std::unique_ptr<UI::Rewarder> rewarder;
  std::unique_ptr<Startup::BaseEntryPoint> entryPoint;
};

class ExternalHelper {
 public:
  static constexpr std::uint16_t GameId = 121;
  static constexpr int DefaultWendaroReward = 1000;

  using HookFactory = ExternalHooks (*)();
  // Chooses how the hooks are made. This is wiring, not state: it stays across a reset of the
  // process state, after which the next use creates the hooks afresh. Without a factory the
  // getters below throw std::logic_error: a framework call before the game has wired itself up is
  // a fault of the composition.
  static void SetHookFactory(HookFactory factory);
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
