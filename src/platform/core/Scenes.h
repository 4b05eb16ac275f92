#pragma once
// Scenes are builders registered by name. LoadScene takes effect at the end of the frame: every
// object not marked to survive is destroyed, the new scene is built, and SceneLoaded is raised.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace Engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  // Asks for a scene change at the end of the current frame. An unknown name is logged and ignored.
  static void LoadScene(std::string_view name);
  // Builds a scene now, replacing the current one (used for the first scene and by tests).
  static void LoadSceneImmediate(std::string_view name);
  static const std::string& ActiveSceneName();
  static bool HasPendingLoad();
  static Event<const std::string&>& SceneLoaded();
  // Raised just before the objects of the old scene are destroyed, and just after they are gone
  // (scene-wide services that the objects used are released then).
  static Event<const std::string&>& SceneUnloading();
  static Event<const std::string&>& SceneUnloaded();

  static void ApplyPendingLoad();
};

}  // namespace Engine
