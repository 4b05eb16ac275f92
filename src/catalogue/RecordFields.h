#pragma once
// The member lists of the catalogue records (which fields, which are required, their ranges), one
// function per record. Each is defined next to the asset that owns the record.
#include "catalogue/BattlePassItems.h"
#include "catalogue/BotTiers.h"
#include "catalogue/ContentReader.h"
#include "catalogue/DailyTasksData.h"
#include "catalogue/GameData.h"
#include "catalogue/GameTexts.h"
#include "catalogue/WeaponData.h"

void ReadFields(Catalogue::FieldReader& r, RewardItem& out);
void ReadFields(Catalogue::FieldReader& r, GunUpgradeParameters& out);
void ReadFields(Catalogue::FieldReader& r, zn_GunInfo& out);
void ReadFields(Catalogue::FieldReader& r, WeaponData& out);

void ReadFields(Catalogue::FieldReader& r, ScoreRewards& out);
void ReadFields(Catalogue::FieldReader& r, VirtualCoin& out);
void ReadFields(Catalogue::FieldReader& r, SceneInfo& out);
void ReadFields(Catalogue::FieldReader& r, DefaultSettingsData& out);
void ReadFields(Catalogue::FieldReader& r, GameModesEnabled& out);
void ReadFields(Catalogue::FieldReader& r, GameTeamInfo& out);
void ReadFields(Catalogue::FieldReader& r, MissionData& out);
void ReadFields(Catalogue::FieldReader& r, zn_GameData& out);

void ReadFields(Catalogue::FieldReader& r, GameTexts& out);

namespace Source::Scripts::AI {
void ReadFields(Catalogue::FieldReader& r, BotTier& out);
void ReadFields(Catalogue::FieldReader& r, BotTiersContainer& out);
}  // namespace Source::Scripts::AI

namespace Source::Scripts::BattlePass {
void ReadFields(Catalogue::FieldReader& r, BattlePassItem& out);
void ReadFields(Catalogue::FieldReader& r, Season& out);
void ReadFields(Catalogue::FieldReader& r, BattlePassItems& out);
}  // namespace Source::Scripts::BattlePass

namespace Source::Scripts::DailyTasks {
void ReadFields(Catalogue::FieldReader& r, DailyTaskItem& out);
}  // namespace Source::Scripts::DailyTasks

namespace DailyTasks {
void ReadFields(Catalogue::FieldReader& r, DailyTasksData& out);
}  // namespace DailyTasks
