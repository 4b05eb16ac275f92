#pragma once
// Object templates: C++ builders registered by resource path ("Weapons/Weapon_3",
// "BotWeapon/P_BotWeapon_3", "GUI/Indicators/Health") that create a configured object, reading
// their tuning from content. A builder registered for a prefix ending in '_' or '/' serves every
// path that starts with it and receives the rest of the path.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;

class Templates {
 public:
  // `suffix` is the part of the path after a prefix registration (empty for exact ones). The
  // builder returns null when the template cannot be made (after logging why).
  using Builder = std::function<GameObject*(std::string_view suffix)>;

  static void Register(std::string path, Builder builder);
  static bool Has(std::string_view path);
  // A new object from the template, or null (logged) when none is registered or the builder fails.
  static GameObject* Instantiate(std::string_view path);
  static GameObject* TryInstantiate(std::string_view path);
};

}  // namespace Engine
