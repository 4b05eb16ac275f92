#pragma once
// The game's one door to analytics: one static call per named event, each building the event's
// name and its parameters as text. Until an analytics adapter is installed the events are only
// written to the log; nothing is sent, queued or stored, and no event changes game state.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"

namespace Tavrin::Analytics {

// Parameters in insertion order; values as text.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Text of one parameter value: decimal for integers, "True"/"False" for flags, the member name of
// an enumeration (its decimal number when the value has no member), strings unchanged.
inline std::string ParameterText(bool value) { return value ? "True" : "False"; }
inline std::string ParameterText(std::string_view value) { return std::string(value); }
inline std::string ParameterText(const char* value) { return std::string(value); }
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string ParameterText(T value) {
  return Engine::Format("{0}", value);
}
template <Engine::NamedEnum E>
std::string ParameterText(E value) {
  const std::string_view name = Engine::EnumName(value);
  if (!name.empty()) return std::string(name);
  return Engine::Format("{0}", static_cast<std::underlying_type_t<E>>(value));
}

// Where events go. The default writes them to the log.
class IAnalyticAdapter {
 public:
  virtual ~IAnalyticAdapter() = default;
  virtual void SendEvent(std::string_view name) = 0;
  virtual void SendEvent(std::string_view name, const EventParameters& values) = 0;
};

class AnalyticEventManager {
 public:
  // Replaces the adapter (the analytics start-up step installs the store's one); null restores the
  // logging default.
  static void SetAdapter(std::shared_ptr<IAnalyticAdapter> adapter);

  static void SendEvent(std::string_view name);
  static void SendEvent(std::string_view name, const EventParameters& values);

  // "DailyTaskComplete": TaskType.
  template <Engine::NamedEnum TaskType>
  static void Send_DailyTaskComplete(TaskType type) {
    SendEvent("DailyTaskComplete", {{"TaskType", ParameterText(type)}});
  }
  // "DailyTaskReward": TaskType, ItemType.
  template <Engine::NamedEnum TaskType, Engine::NamedEnum ItemKind>
  static void Send_DailyTaskReward(TaskType type, ItemKind itemType) {
    SendEvent("DailyTaskReward", {{"TaskType", ParameterText(type)}, {"ItemType", ParameterText(itemType)}});
  }
  // "BattlePassReward": Season, RewardType, Stage.
  template <Engine::NamedEnum ItemKind>
  static void Send_BattlePassReward(int season, ItemKind rewardType, int stage) {
    SendEvent("BattlePassReward", {{"Season", ParameterText(season)},
                                   {"RewardType", ParameterText(rewardType)},
                                   {"Stage", ParameterText(stage)}});
  }
  // "GetDailyReward": Day (calendar index from 0).
  static void Send_GetDailyReward(int dayIndex) { SendEvent("GetDailyReward", {{"Day", ParameterText(dayIndex)}}); }
};

}  // namespace Tavrin::Analytics
