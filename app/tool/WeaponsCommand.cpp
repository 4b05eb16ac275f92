// The weapons' content check: every catalogue weapon's presets, under `korvex-tool check`.
#include "ToolCommand.h"
#include "weapons/WeaponPresetsCheck.h"

KORVEX_CONTENT_CHECK(weapons) { return Weapons::CheckShippedPresets(); }
