#pragma once
// The content check of the bots' behaviour: the config and every behaviour set under
// ScriptableObjects/AI/BehaviourSets load (a set naming an unknown action, condition, calculation,
// sub-action or parameter does not), and a set exists for every behaviour type.
#include <string>
#include <vector>

namespace Source::Scripts::AI {

std::vector<std::string> CheckShippedBehaviour();

}  // namespace Source::Scripts::AI
