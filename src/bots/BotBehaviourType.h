#pragma once
// The behaviour sets a bot can be given. A set is content: "ScriptableObjects/AI/BehaviourSets/"
// followed by the type's name and "Set" (AggressiveSet, PassiveAggressiveSet, PatrolSet).
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Source::Scripts::AI {

enum class BotBehaviourType : int { Aggressive = 0, PassiveAggressive = 1, Patrol = 2 };

}  // namespace Source::Scripts::AI

template <>
struct Engine::EnumMembers<Source::Scripts::AI::BotBehaviourType> {
  using T = Source::Scripts::AI::BotBehaviourType;
  static constexpr std::pair<T, std::string_view> list[] = {
      {T::Aggressive, "Aggressive"}, {T::PassiveAggressive, "PassiveAggressive"}, {T::Patrol, "Patrol"}};
};
