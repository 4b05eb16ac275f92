/*
 * Turns ids, enum members and class names into resource paths and hands them to the engine.
 * Weapons and indicators come back as new objects from `Templates::Instantiate`, data assets as
 * shared read-only pointers from `Resources::Load`. No state is kept here, so calls need no order.
 */
#pragma once
// The resource paths of the game's object templates and data assets.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/core/Templates.h"

namespace Source::Scripts::Others {

class TemplateLoader {
 public:
  // "Weapons/Weapon_<id>"
  static Engine::GameObject* LoadWeapon(int id) { return Engine::Templates::Instantiate(Engine::Format("Weapons/Weapon_{0}", id)); }
  // "BotWeapon/P_BotWeapon_<id>"
  static Engine::GameObject* LoadBotWeapon(int id) {
    return Engine::Templates::Instantiate(Engine::Format("BotWeapon/P_BotWeapon_{0}", id));
  }
  // The data asset "ScriptableObjects/AI/BehaviourSets/<member name>Set".
  template <class Set, Engine::NamedEnum BehaviourType>
  static std::shared_ptr<const Set> LoadBotBehaviourSet(BehaviourType type) {
    // The enum member's name is part of the path: a member `Patrol` loads "PatrolSet", so renaming
    // a member means renaming its asset too.
    return Engine::Resources::Load<Set>(Engine::Format("ScriptableObjects/AI/BehaviourSets/{0}Set", Engine::EnumName(type)));
  }
  // "GUI/Indicators/" + the indicator's class name with every "Indicator" removed.
  static Engine::GameObject* LoadIndicator(std::string_view className) {
    return Engine::Templates::Instantiate("GUI/Indicators/" + IndicatorName(className));
  }
  static std::string IndicatorName(std::string_view className) {
    std::string name(className);
    // The search restarts from the front after an erase of 9 characters, the length of
    // "Indicator": "HitIndicator" becomes "Hit", and "Indicator" alone becomes empty.
    for (std::size_t at; (at = name.find("Indicator")) != std::string::npos;) name.erase(at, 9);
    return name;
  }
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    return Engine::Resources::Load<T>(path);
  }
  template <class T>
  static bool TryLoad(std::string_view path, std::shared_ptr<const T>& result) {
    // `result` is overwritten even on failure: a missing path leaves it null, not at its former
    // value.
    result = Engine::Resources::Exists(path) ? Engine::Resources::Load<T>(path) : nullptr;
    return result != nullptr;
  }
};

}  // namespace Source::Scripts::Others
