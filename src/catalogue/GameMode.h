#pragma once
// The game modes the match core knows. Korvex plays FFA (free-for-all), TDM (team fight) and MS
// (missions); the others exist for the match core's mode table.
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

enum class GameMode : int { TDM = 0, FFA = 1, CTF = 2, SND = 3, CP = 4, GR = 5, LSM = 6, ELIM = 7, DM = 8, MS = 9 };

template <>
struct Engine::EnumMembers<GameMode> {
  static constexpr std::pair<GameMode, std::string_view> list[] = {
      {GameMode::TDM, "TDM"}, {GameMode::FFA, "FFA"}, {GameMode::CTF, "CTF"},   {GameMode::SND, "SND"},
      {GameMode::CP, "CP"},   {GameMode::GR, "GR"},   {GameMode::LSM, "LSM"},   {GameMode::ELIM, "ELIM"},
      {GameMode::DM, "DM"},   {GameMode::MS, "MS"},
  };
};
