#include "match/BattleData.h"

#include "platform/core/ResetRegistry.h"

namespace {
Engine::StaticState<BattleData> g_battle("BattleData");
}

BattleData& BattleData::Current() { return *g_battle; }
