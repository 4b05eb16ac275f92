#pragma once
// The names under which a bot's death reaches the kill feed. A weapon is named by its catalogue
// name; a kill without a weapon of the catalogue (fire, a blast of the map) by "cmd:" and the name
// of one of the feed's special icons. The feed itself numbers special icons as negative weapon
// ids: -1 - the icon's index.
#include <string>
#include <string_view>

namespace KillFeedNames {

inline constexpr std::string_view kIconPrefix = "cmd:";

// The name of weapon `gunId`: the catalogue's, or for a negative id the prefixed name of its
// special icon (the catalogue's fallback weapon when the feed has no such icon).
std::string WeaponNameOf(int gunId);
// The kill feed's weapon id for a weapon name: its catalogue id, or for a prefixed name or one the
// catalogue lacks the special icon's negative id. A name that is neither (a burning tick's
// "[Burn]") is matched to an icon without its brackets, and a blast's default name ("Grenade") to
// the explosion's icon; 0 (the first weapon) when nothing matches.
int GunIdOf(std::string_view weaponName);

}  // namespace KillFeedNames
