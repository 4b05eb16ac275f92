// The player's content rules (health tuning, body and hit boxes, movement), run under
// `korvex-tool check`.
#include "ToolCommand.h"
#include "catalogue/CatalogueCheck.h"
#include "controls/MovementSettings.h"
#include "damage/DamageContentCheck.h"

KORVEX_CONTENT_CHECK(player) {
  std::vector<std::string> problems = Damage::CheckShippedPlayerAssets();
  MovementSettings movement;
  Catalogue::ReadShipped(MovementSettings::AssetName, movement, problems);
  return problems;
}
