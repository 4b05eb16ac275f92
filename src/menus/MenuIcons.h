#pragma once
// The pictures the menus draw themselves (no image files): coins, weapon parts, armour, grenades,
// launcher charges, a weapon silhouette, and the promotion buttons' own marks (a grid of games, the
// portal's globe, a news sheet) for when no downloaded picture is there to show. Content names pictures by resource name ("UI/Icons/armor",
// "Weapons/Icons/Weapon_3"); IconFor turns such a name into one of these sprites.
#include <string_view>

#include "catalogue/CatalogueTypes.h"
#include "platform/ui/Sprite.h"

namespace Source::Scripts::UI::Look {

enum class Icon { Coins, Parts, Armor, Grenade, LauncherCharge, Weapon, Games, Portal, News };

// Built on first use, alive for the process.
const Engine::UI::Sprite& IconSprite(Icon icon);
// The sprite for a picture resource name: the kind named by its last part, a weapon for weapon
// pictures, the coin for anything unknown.
const Engine::UI::Sprite& IconFor(std::string_view pictureName);
// The picture of a reward: parts for parts, a weapon for weapons, the kind's icon otherwise.
const Engine::UI::Sprite& IconFor(const RewardItem& reward);

}  // namespace Source::Scripts::UI::Look
