/*
 * Turns the offline room's loosely typed custom properties into typed match settings. A missing
 * key or a value that is not an integer gives the caller's fallback.
 */
#include "match/zn_RoomSettings.h"

#include <string_view>

#include "match/PropertiesKeys.h"
#include "platform/core/OfflineRoom.h"

namespace {

int RoomInt(std::string_view key, int fallback) {
  const auto& properties = Engine::OfflineRoom::CustomProperties();
  const auto it = properties.find(key);
  return it != properties.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

GameMode zn_RoomSettings::currentGameMode() {
  const auto mode = static_cast<GameMode>(RoomInt(PropertiesKeys::GameMode, static_cast<int>(GameMode::FFA)));
  // The cast above accepts any integer, so a number that matches no enumerator is caught here and
  // read as FFA.
  return Engine::IsDefinedEnum(mode) ? mode : GameMode::FFA;
}

int zn_RoomSettings::GameGoal() { return RoomInt(PropertiesKeys::Goal, 0); }

int zn_RoomSettings::MatchTime() { return RoomInt(PropertiesKeys::MatchTime, 0); }

RoundStyle zn_RoomSettings::MatchStyle() {
  const auto style = static_cast<RoundStyle>(RoomInt(PropertiesKeys::MatchStyle, static_cast<int>(RoundStyle::OneMacht)));
  return Engine::IsDefinedEnum(style) ? style : RoundStyle::OneMacht;
}
