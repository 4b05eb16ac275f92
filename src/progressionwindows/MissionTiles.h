#pragma once
// The mission window's tiles: which missions of a map can be played, in normal or valiant mode.
// A mission is available once the one before it is completed; normal mode plays missions not yet
// completed, valiant mode replays completed ones harder.
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Source::Scripts::UI::Windows {

enum class MissionItemState { None = 0, Lock = 1, Available = 2, ValiantModeLock = 3, ValiantModeAvailable = 4 };

// `completed`: the map's completed mission numbers.
bool IsMissionAvailable(int missionIndex, std::span<const int> completed);
bool IsMissionCompleted(int missionIndex, std::span<const int> completed);
MissionItemState MissionState(int missionIndex, std::span<const int> completed, bool valiant);

// The battle a tap on a tile starts, or none for a tile that cannot be started.
struct MissionLaunch {
  int mapIndex = 0;
  int missionIndex = 0;
  bool valiant = false;
};
std::optional<MissionLaunch> LaunchFor(MissionItemState state, int mapIndex, int missionIndex);

}  // namespace Source::Scripts::UI::Windows

template <>
struct Engine::EnumMembers<Source::Scripts::UI::Windows::MissionItemState> {
  using T = Source::Scripts::UI::Windows::MissionItemState;
  static constexpr std::pair<T, std::string_view> list[] = {{T::None, "None"},
                                                            {T::Lock, "Lock"},
                                                            {T::Available, "Available"},
                                                            {T::ValiantModeLock, "ValiantModeLock"},
                                                            {T::ValiantModeAvailable, "ValiantModeAvailable"}};
};
