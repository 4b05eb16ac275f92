#pragma once
// The progression windows the menu scene builds: battle pass, daily tasks, daily rewards, missions.
namespace Source::Scripts::UI::Windows {

// Adds them to the menu's window templates, in this order.
void RegisterProgressionWindows();

}  // namespace Source::Scripts::UI::Windows
