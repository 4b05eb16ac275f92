/*
 * Names under which the startup scenes are registered and loaded.
 */
#pragma once
#include <string_view>

namespace Consts::Scenes {
inline constexpr std::string_view First = "First";
// ExternalHelper::IsSeekScene compares with its own "MainMenu" literal, so change both together.
inline constexpr std::string_view MainMenu = "MainMenu";
}  // namespace Consts::Scenes
