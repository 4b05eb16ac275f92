/*
 * Turns behaviour-set JSON into plain data and supplies a built-in set when that fails. The
 * ReadFields overloads follow the nesting of the data: a set holds calculations and actions, and
 * an action holds conditions and sub-actions. Each of these pieces reads its kind first, because
 * the rest depends on it. LoadBehaviourSet builds the path from the type, asks Resources for the
 * set and falls back to one built in code, so its callers receive a set either way.
 */
#include "bots/BotBehaviourSet.h"

#include <initializer_list>

#include "bots/ContentFaults.h"
#include "catalogue/ContentReader.h"
#include "platform/core/Format.h"
#include "platform/core/Resources.h"
#include "platform/physics/Layers.h"

namespace Source::Scripts::AI {
namespace {

using Catalogue::AtLeast;
using Catalogue::FieldReader;

// A [from, to] pair of floats.
void ReadRange(FieldReader& r, std::string_view name, FloatRange& out, bool required) {
  // Starts from the current values, and out changes only after a successful read.
  Engine::Vector2 pair{out.from, out.to};
  const bool read = required ? r.Required(name, pair) : r.Optional(name, pair);
  if (read) out = {pair.x, pair.y};
}

// A piece of an unknown type is one fault: its parameters are not reported as unknown on top.
bool ReadType(FieldReader& r, auto& kind, std::initializer_list<std::string_view> parameters) {
  if (r.Required("type", kind)) return true;
  for (std::string_view name : parameters) r.Ignore(name);
  return false;
}

void ReadProbabilities(FieldReader& r, FloatRange& falseRange, FloatRange& trueRange) {
  ReadRange(r, "falseProbabilityFromTo", falseRange, true);
  ReadRange(r, "trueProbabilityFromTo", trueRange, true);
}

}  // namespace

void ReadFields(FieldReader& r, ConditionData& out) {
  // The list names the parameters of all the condition kinds, since with an unknown kind it cannot
  // be told which belong.
  if (!ReadType(r, out.kind, {"falseProbabilityFromTo", "trueProbabilityFromTo", "radius", "minDistance"})) return;
  ReadProbabilities(r, out.falseProbabilityFromTo, out.trueProbabilityFromTo);
  if (out.kind == ConditionKind::NearPoint) r.Required("radius", out.radius, AtLeast(0));
  if (out.kind == ConditionKind::AppropriateDistanceToTarget) r.Required("minDistance", out.minDistance, AtLeast(0));
}

void ReadFields(FieldReader& r, SubActionData& out) {
  if (!ReadType(r, out.kind, {"duration", "updateInterval", "fromToDistance", "angle"})) return;
  r.Required("duration", out.duration, AtLeast(0));
  r.Required("updateInterval", out.updateInterval, AtLeast(0));
  // Strafe is the only sub-action.
  ReadRange(r, "fromToDistance", out.fromToDistance, true);
  r.Required("angle", out.angle, Catalogue::Between(0, 180));
  // [2, 5] and [3, 3] pass, [5, 2] and [-1, 3] fail. A pair that could not be read keeps its
  // default of 0 to 0 and adds no second fault.
  if (out.fromToDistance.from < 0 || out.fromToDistance.to < out.fromToDistance.from) {
    r.Fail("fromToDistance", "needs 0 <= minimum <= maximum");
  }
}

void ReadFields(FieldReader& r, ActionData& out) {
  if (!ReadType(r, out.kind, {"updateInterval", "conditions", "subActions", "stopDistance", "_stopDistance", "rotationSpeed"})) {
    return;
  }
  r.Required("updateInterval", out.updateInterval, AtLeast(0));
  r.Optional("conditions", out.conditions);
  r.Optional("subActions", out.subActions);
  // Two JSON names, stopDistance and _stopDistance, fill the same field. The switch has no default
  // and names each kind, so a compiler can warn when a new one is not handled.
  switch (out.kind) {
    case ActionKind::FollowTarget:
    case ActionKind::GoToSpawnPoint: r.Required("stopDistance", out.stopDistance, AtLeast(0)); break;
    case ActionKind::GoToWaypoint: r.Required("_stopDistance", out.stopDistance, AtLeast(0)); break;
    case ActionKind::HoldPoint: r.Required("rotationSpeed", out.rotationSpeed, AtLeast(0)); break;
    case ActionKind::Idle:
    case ActionKind::Shoot:
    case ActionKind::ThrowGrenade: break;
  }
}

void ReadFields(FieldReader& r, CalculationData& out) {
  if (!ReadType(r, out.kind, {"updateInterval", "layerMask", "outsideAngleRangeFactor"})) return;
  const bool eventDriven = out.kind == CalculationKind::ListenShot || out.kind == CalculationKind::ObserveSomeoneSetTarget ||
                           out.kind == CalculationKind::GetDamage;
  // These kinds may leave the interval out and keep the struct's 0.25, yet a negative value is
  // still a fault.
  if (eventDriven) {
    r.Optional("updateInterval", out.updateInterval, AtLeast(0));
  } else if (out.kind == CalculationKind::ForgetTarget) {
    // The forget timer grows by the interval per update: 0 would never forget.
    r.Required("updateInterval", out.updateInterval, Catalogue::Bounds{.min = 0.001});
  } else {
    r.Required("updateInterval", out.updateInterval, AtLeast(0));
  }
  if (out.kind != CalculationKind::VisibleTargets) return;
  std::vector<std::string> layers;
  if (r.Required("layerMask", layers)) {
    // Layers combine as bits: numbers 0 and 8 give 1 + 256 = 257. A negative number means an
    // unknown name and must not reach the shift.
    out.layerMask = 0;
    for (const std::string& name : layers) {
      const int layer = Engine::Physics::NameToLayer(name);
      if (layer < 0) {
        r.Fail("layerMask", "names the unknown physics layer \"" + name + "\"");
      } else {
        out.layerMask |= 1u << layer;
      }
    }
  }
  r.Required("outsideAngleRangeFactor", out.outsideAngleRangeFactor, Catalogue::Between(0, 1));
}

void ReadFields(FieldReader& r, BotBehaviourSet& out) {
  r.Required("ActionUpdateInterval", out.ActionUpdateInterval, AtLeast(0));
  r.Required("Calculations", out.Calculations);
  // At least one action is demanded, as UpdateAction would otherwise have nothing to score.
  r.Required("Actions", out.Actions, Catalogue::NonEmpty());
}

bool BotBehaviourSet::FromJson(const nlohmann::json& json, BotBehaviourSet& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

std::string BotBehaviourSet::ResourcePath(BotBehaviourType type) {
  // A type named "Sniper" gives "ScriptableObjects/AI/BehaviourSets/SniperSet", the naming that
  // CheckShippedBehaviour undoes.
  return Engine::Format(kResourceFormat, Engine::EnumName(type));
}

std::shared_ptr<const BotBehaviourSet> SafeBehaviourSet() {
  // Built on the first call and shared by later ones; C++ makes the initialisation of a local
  // static thread-safe.
  static const std::shared_ptr<const BotBehaviourSet> safe = [] {
    auto set = std::make_shared<BotBehaviourSet>();
    set->name = "built-in safe set";
    set->ActionUpdateInterval = 0.5f;
    // With the config's default LookRange of 30 metres, a target outside the view cone is seen up
    // to 30 × 0.3 = 9 metres away.
    CalculationData sight{.kind = CalculationKind::VisibleTargets, .updateInterval = 0.25f,
                          .layerMask = 1u << Engine::Physics::Layer::Default, .outsideAngleRangeFactor = 0.3f};
    set->Calculations = {sight,
                         {.kind = CalculationKind::ListenShot, .updateInterval = 0},
                         {.kind = CalculationKind::GetDamage, .updateInterval = 0},
                         {.kind = CalculationKind::ForgetTarget, .updateInterval = 0.5f}};
    // Both ends of each range are equal, so the scores are fixed. Target held and visible: Shoot
    // 2, FollowTarget 1, Idle 0. Held but hidden: Shoot -1, FollowTarget 1, Idle 0. No target:
    // Idle wins with 0 against -1 and -1.
    const ConditionData visible{.kind = ConditionKind::TargetIsVisible, .falseProbabilityFromTo = {-1, -1},
                                .trueProbabilityFromTo = {2, 2}};
    const ConditionData held{.kind = ConditionKind::HasTarget, .falseProbabilityFromTo = {-1, -1},
                             .trueProbabilityFromTo = {1, 1}};
    auto action = [](ActionKind kind, float updateInterval, float stopDistance, std::vector<ConditionData> conditions) {
      ActionData data;
      data.kind = kind;
      data.updateInterval = updateInterval;
      data.stopDistance = stopDistance;
      data.conditions = std::move(conditions);
      return data;
    };
    set->Actions = {action(ActionKind::Idle, 1.0f, 0.0f, {}), action(ActionKind::FollowTarget, 0.5f, 8.0f, {held}),
                    action(ActionKind::Shoot, 0.5f, 0.0f, {visible})};
    return std::shared_ptr<const BotBehaviourSet>(std::move(set));
  }();
  return safe;
}

std::shared_ptr<const BotBehaviourSet> LoadBehaviourSet(BotBehaviourType type) {
  // The path is also the key of the one-time report: each faulty set is named once, however many
  // bots ask for it.
  const std::string path = BotBehaviourSet::ResourcePath(type);
  std::shared_ptr<const BotBehaviourSet> loaded = Engine::Resources::Load<BotBehaviourSet>(path);
  if (loaded) return loaded;
  // Resources has logged why; say once per set what the bots do instead.
  ReportContentFaultOnce(path, "[BotBehaviourSet::Load] " + path + " is unusable: bots given it use the built-in safe set");
  return SafeBehaviourSet();
}

}  // namespace Source::Scripts::AI
