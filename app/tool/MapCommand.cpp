// korvex-tool map NAME (a summary of one battle map) and the maps' content check.
#include <cstdio>

#include "ToolCommand.h"
#include "maps/MapCheck.h"
#include "maps/MapFile.h"
#include "platform/core/Resources.h"

// Prints what MapSummary makes of the named map, then runs CheckMapFile on the same map to choose
// the exit code: 0 without problems, 1 with some. The summary is printed in both cases. Anything
// but exactly one argument ends with 2.
KORVEX_TOOL_COMMAND(map, "map NAME", "summary of a battle map: sizes, points, nav mesh, problems") {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: korvex-tool map NAME   (one of:");
    for (const std::string& name : Source::Scripts::Maps::ShippedMapNames()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, ")\n");
    return 2;
  }
  const std::string summary = Source::Scripts::Maps::MapSummary(Engine::Resources::ContentRoot(), args[0]);
  std::fputs(summary.c_str(), stdout);
  return Source::Scripts::Maps::CheckMapFile(Engine::Resources::ContentRoot(), args[0]).empty() ? 0 : 1;
}

KORVEX_CONTENT_CHECK(maps) { return Source::Scripts::Maps::CheckAllMaps(Engine::Resources::ContentRoot()); }
