#pragma once
// A weapon's picture drawn by the game: its silhouette (by the form of its look) built from flat
// parts in the look's colours, barrel to the right, filling the node it is built in. The arsenal's
// tiles and equipped slots, the kill feed and the kill camera panel show it in place of a painted
// icon.
#include "platform/ui/Node.h"
#include "weapons/WeaponLook.h"

// Shows the silhouette of `look` in `icon`, whose children are its parts (a child that is not
// one is removed).
void BuildWeaponIcon(Engine::UI::Node& icon, const WeaponLook& look);
