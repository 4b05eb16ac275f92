// korvex-tool check: every shipped map holds every mission of the catalogue's mission table.
#include "ToolCommand.h"
#include "catalogue/GameData.h"
#include "maps/MapFile.h"
#include "modes/MissionContent.h"
#include "platform/core/Resources.h"

KORVEX_CONTENT_CHECK(missions) {
  const zn_GameData* data = zn_GameData::Instance();
  if (!data) return {"GameData cannot be read, so the missions cannot be checked"};
  const int missions = static_cast<int>(data->MissionsData.size());
  std::vector<std::string> problems;
  for (const std::string& name : Source::Scripts::Maps::ShippedMapNames()) {
    const auto loaded = Source::Scripts::Maps::LoadMap(Engine::Resources::ContentRoot(), name);
    if (!loaded.map) continue;  // the maps check names the fault
    for (const std::string& problem : Source::Scripts::Modes::CheckMissionContent(*loaded.map, missions)) {
      problems.push_back("Maps/" + name + ": " + problem);
    }
  }
  return problems;
}
