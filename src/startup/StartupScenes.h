#pragma once
namespace Source::Scripts::Startup {
// Registers the start scene ("First") and the menu scene ("MainMenu").
void RegisterStartupScenes();
}
