#pragma once
// Every key the game keeps in the preference store, in one place, with the layer that writes it
// and its kind. Numbers inside keys are decimal without separators; dictionary prefixes are
// followed by "_" and the element key.
#include <string>
#include <string_view>

#include "platform/core/Format.h"

namespace Tavrin::StoreKeys {

// Synchronised user record: PersistentBool (default true), PersistentInt (0), PersistentBool (false).
inline constexpr std::string_view SyncFirstEnter = "sync_first_enter";
inline constexpr std::string_view EnterNumber = "EnterNumber";
inline constexpr std::string_view FreeOfferClaimed = "FreeOfferClaimed";
// News and cross-promotion.
inline constexpr std::string_view NewsKit = "newsKit";                        // PersistentLong
inline constexpr std::string_view SeekingId = "seeking_id_v1";                // PersistentInt
inline constexpr std::string_view LastPromos = "last_promos_v1";              // PersistentObject, list of news
inline constexpr std::string_view ReceivedPromoIds = "received_promo_ids_v1"; // PersistentObject, list of ints
inline constexpr std::string_view LastPromoPrefix = "last_promo_v1";          // PersistentObjectDictionary by int
inline constexpr std::string_view PromoPicturePrefix = "promo_picture_v1";    // PersistentTexture2DDictionary
inline constexpr std::string_view ButtonPicturePrefix = "button_picture_v1";  // PersistentTexture2DDictionary
inline constexpr std::string_view PromoPictureLinkPrefix = "promo_picture_link_v1";   // PersistentStringDictionary
inline constexpr std::string_view ButtonPictureLinkPrefix = "button_picture_link_v1"; // PersistentStringDictionary
inline constexpr std::string_view MainPromoLastTime = "main_promo_last_time"; // PersistentString, "2000-01-01"
inline constexpr std::string_view LastGames = "last_games";                   // PersistentObject, map
inline constexpr std::string_view LastGamesIds = "last_games_ids";            // PersistentObject, list
// Options and language (written directly).
inline constexpr std::string_view Language = "language";                      // string
inline constexpr std::string_view Volume = "korvex.settings.volume";          // float
inline constexpr std::string_view BackVolume = "korvex.settings.backvolume";  // float
inline constexpr std::string_view Sensitivity = "korvex.settings.sensitivity";          // float
inline constexpr std::string_view SensitivityAim = "korvex.settings.sensitivity.aim";   // float
inline constexpr std::string_view AutoAim = "korvex.settings.autoaim";        // int
inline constexpr std::string_view AutoShoot = "korvex.settings.autoshoot";    // int
inline constexpr std::string_view FireMarker = "korvex.settings.firemarker";  // int, 1 (default) shows the fire-direction marker
inline constexpr std::string_view BattleCount = "BattleCount";                // int
inline constexpr std::string_view RatingWindow = "WR";                        // int
// Inventory and currency (DataStorage).
inline constexpr std::string_view Coins = "C";                                // int
inline constexpr std::string_view ArmorCount = "ArmorCountKey";               // int
inline constexpr std::string_view GrenadesCount = "GrenadesCountKey";         // int
inline constexpr std::string_view Version125 = "Version125Key";               // int
inline constexpr std::string_view InventoryList = "I";                        // string; "I<id>" per weapon
inline constexpr std::string_view OldWeaponPrefix = "AID";                    // string, removed only
// Battle pass (DataStorage).
inline constexpr std::string_view Experience = "Exp";                         // int
inline constexpr std::string_view MonthBattlePassStart = "MonthBattlePassStart";  // int
inline constexpr std::string_view SavedSeasonNumber = "SavedSeasonNumber";    // int
// Daily tasks and rewards (DataStorage).
inline constexpr std::string_view DailyTasks = "DTK";                         // string
inline constexpr std::string_view TasksEndDate = "TEDK";                      // int
inline constexpr std::string_view LastDayNumber = "LDN";                      // int
inline constexpr std::string_view LastDayGot = "LDG";                         // int
inline constexpr std::string_view LastDayDate = "LDD";                        // string
// Missions (DataStorage): "MN" followed by the map number.
inline constexpr std::string_view MissionsPrefix = "MN";

inline std::string Numbered(std::string_view prefix, long long number) { return Engine::Format("{0}{1}", prefix, number); }
// "<track>/ReceivedItems/<season>" for the battle-pass claim marks.
inline std::string ReceivedItems(std::string_view track, int season) {
  return Engine::Format("{0}/ReceivedItems/{1}", track, season);
}

}  // namespace Tavrin::StoreKeys
