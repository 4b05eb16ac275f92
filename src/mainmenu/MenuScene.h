#pragma once
// The menu scene: its window-manager object (the window stack, the reward icons, the message
// windows), the stage with the menu character, and the windows of the menus registered for it.
namespace Source::Scripts::UI {

// Registers the menus' own windows, in the order the menu builds them, and the main menu as the
// bottom window (with the rating prompt after it). Windows of other folders register after these.
void RegisterMenuWindows();
// Registers the "MainMenu" scene's builder (replacing any placeholder).
void RegisterMenuScene();

}  // namespace Source::Scripts::UI
