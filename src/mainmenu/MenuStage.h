#pragma once
// The world behind the main menu: its light and sky, a camera, a platform, and the menu character
// holding the equipped primary weapon.
namespace Source::Scripts::UI {

// Builds the stage into the current world (the menu scene's).
void BuildMenuStage();

}  // namespace Source::Scripts::UI
