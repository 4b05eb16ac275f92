// The player's content rules (health tuning, body and hit boxes), run under `korvex-tool check`.
#include "ToolCommand.h"
#include "damage/DamageContentCheck.h"

KORVEX_CONTENT_CHECK(player) { return Damage::CheckShippedPlayerAssets(); }
