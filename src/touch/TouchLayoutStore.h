#pragma once
// Where the player put the phone HUD's movable controls, kept in the preference store under the
// control's name, so a layout edited once (in a battle or from the options) holds in every battle.
// Positions are the controls' anchored positions, canvas units.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace TouchLayoutStore {

// The position saved for `control`, if any (a value that is not finite counts as none).
std::optional<glm::vec2> Saved(std::string_view control);
void Save(std::string_view control, glm::vec2 anchoredPosition);
void Forget(std::string_view control);

}  // namespace TouchLayoutStore
