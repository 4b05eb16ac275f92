#pragma once
// A behaviour set: the data that makes a bot aggressive, passive-aggressive or a patroller. The
// calculations perceive and pick targets on their own timers; the actions are scored by their
// conditions every ActionUpdateInterval and the best one runs; an action may alternate sub-actions.
//
// The set is plain data (kinds and parameters). Every bot copies it at Init into its own runtime
// state (BotBehaviourController), so the shared asset is never changed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bots/BotBehaviourType.h"
#include "platform/core/EnumNames.h"

namespace Source::Scripts::AI {

enum class ActionKind : std::uint8_t { Idle, FollowTarget, GoToSpawnPoint, GoToWaypoint, HoldPoint, Shoot, ThrowGrenade };
enum class ConditionKind : std::uint8_t { HasTarget, TargetIsVisible, HasGrenade, NearPoint, AppropriateDistanceToTarget };
enum class CalculationKind : std::uint8_t {
  VisibleTargets,
  ListenShot,
  ObserveSomeoneSetTarget,
  GetDamage,
  GetClosestTarget,
  GetRandomTarget,
  ForgetTarget,
};
enum class SubActionKind : std::uint8_t { Strafe };

// Two floats: the closed range a random value is drawn from.
struct FloatRange {
  float from = 0.0f;
  float to = 0.0f;
};

struct ConditionData {
  ConditionKind kind = ConditionKind::HasTarget;
  FloatRange falseProbabilityFromTo;
  FloatRange trueProbabilityFromTo;
  float radius = 0.0f;       // NearPoint: metres from the bot's spawn point
  float minDistance = 0.0f;  // AppropriateDistanceToTarget: metres
};

struct SubActionData {
  SubActionKind kind = SubActionKind::Strafe;
  float duration = 1.0f;        // seconds before another sub-action is drawn
  float updateInterval = 1.0f;  // seconds between updates
  FloatRange fromToDistance;    // Strafe: metres of a side-step (minimum, maximum)
  float angle = 0.0f;           // Strafe: degrees off the line away from the target
};

struct ActionData {
  ActionKind kind = ActionKind::Idle;
  float updateInterval = 0.5f;  // seconds between the action's updates
  float stopDistance = 0.0f;    // FollowTarget, GoToSpawnPoint, GoToWaypoint (_stopDistance): metres
  float rotationSpeed = 0.0f;   // HoldPoint: turn factor per second
  std::vector<ConditionData> conditions;
  std::vector<SubActionData> subActions;
};

struct CalculationData {
  CalculationKind kind = CalculationKind::VisibleTargets;
  float updateInterval = 0.25f;         // seconds between updates (event-driven ones ignore it)
  std::uint32_t layerMask = 0;          // VisibleTargets: physics layers that block sight
  float outsideAngleRangeFactor = 0.0f;  // VisibleTargets: share of LookRange seen outside the cone
};

struct BotBehaviourSet {
  static constexpr const char* kResourceFormat = "ScriptableObjects/AI/BehaviourSets/{0}Set";

  std::string name;  // the resource path it was read from (for log lines)
  std::vector<CalculationData> Calculations;
  std::vector<ActionData> Actions;
  float ActionUpdateInterval = 0.5f;  // seconds between decisions

  // Reads a set; false with `error` naming the piece and field that is wrong (an unknown kind, an
  // unknown or missing parameter, a value out of range).
  static bool FromJson(const nlohmann::json& json, BotBehaviourSet& out, std::string& error);
  // The resource path of a type's set.
  static std::string ResourcePath(BotBehaviourType type);
};

// The shipped set of `type`. A set that is missing or faulty is logged once and replaced by the
// built-in safe set (look, hear, forget; shoot what is seen, else follow it, else stand), so a
// content fault never stops a battle. Never null.
std::shared_ptr<const BotBehaviourSet> LoadBehaviourSet(BotBehaviourType type);
// The built-in safe set itself.
std::shared_ptr<const BotBehaviourSet> SafeBehaviourSet();

}  // namespace Source::Scripts::AI

template <>
struct Engine::EnumMembers<Source::Scripts::AI::ActionKind> {
  using T = Source::Scripts::AI::ActionKind;
  static constexpr std::pair<T, std::string_view> list[] = {
      {T::Idle, "Idle"},           {T::FollowTarget, "FollowTarget"}, {T::GoToSpawnPoint, "GoToSpawnPoint"},
      {T::GoToWaypoint, "GoToWaypoint"}, {T::HoldPoint, "HoldPoint"}, {T::Shoot, "Shoot"},
      {T::ThrowGrenade, "ThrowGrenade"}};
};

template <>
struct Engine::EnumMembers<Source::Scripts::AI::ConditionKind> {
  using T = Source::Scripts::AI::ConditionKind;
  static constexpr std::pair<T, std::string_view> list[] = {{T::HasTarget, "HasTarget"},
                                                             {T::TargetIsVisible, "TargetIsVisible"},
                                                             {T::HasGrenade, "HasGrenade"},
                                                             {T::NearPoint, "NearPoint"},
                                                             {T::AppropriateDistanceToTarget, "AppropriateDistanceToTarget"}};
};

template <>
struct Engine::EnumMembers<Source::Scripts::AI::CalculationKind> {
  using T = Source::Scripts::AI::CalculationKind;
  static constexpr std::pair<T, std::string_view> list[] = {{T::VisibleTargets, "VisibleTargets"},
                                                             {T::ListenShot, "ListenShot"},
                                                             {T::ObserveSomeoneSetTarget, "ObserveSomeoneSetTarget"},
                                                             {T::GetDamage, "GetDamage"},
                                                             {T::GetClosestTarget, "GetClosestTarget"},
                                                             {T::GetRandomTarget, "GetRandomTarget"},
                                                             {T::ForgetTarget, "ForgetTarget"}};
};

template <>
struct Engine::EnumMembers<Source::Scripts::AI::SubActionKind> {
  using T = Source::Scripts::AI::SubActionKind;
  static constexpr std::pair<T, std::string_view> list[] = {{T::Strafe, "Strafe"}};
};
