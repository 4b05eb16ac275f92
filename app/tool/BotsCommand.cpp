// The bots' content check: the behaviour config and sets, under `korvex-tool check`.
#include "ToolCommand.h"
#include "bots/BehaviourCheck.h"

KORVEX_CONTENT_CHECK(bots) { return Source::Scripts::AI::CheckShippedBehaviour(); }
