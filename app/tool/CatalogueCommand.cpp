// korvex-tool catalogue: prints the weapon catalogue with every level, as the game loads it (with
// the battle-pass and daily-reward flags). The catalogue's content rules run under `korvex-tool check`.
#include <cstdio>

#include "ToolCommand.h"
#include "catalogue/CatalogueCheck.h"
#include "catalogue/WeaponData.h"
#include "catalogue/WeaponTable.h"

KORVEX_TOOL_COMMAND(catalogue, "catalogue", "print the weapon table with its levels") {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: korvex-tool catalogue\n");
    return 2;
  }
  const WeaponData& weapons = WeaponData::Instance();
  std::fputs(Catalogue::FormatWeaponTable(weapons).c_str(), stdout);
  return weapons.allWeapons.empty() ? 1 : 0;
}

KORVEX_CONTENT_CHECK(catalogue) { return Catalogue::CheckShippedCatalogue(); }
