/*
 * Sends events to a Java class through static calls, after making sure that one object of that
 * class exists. Both SendEvent overloads run the same path: EnsureBridge, a log line, the
 * arguments packed as Java values, then CallStatic. The parameter pairs are split into two lists
 * on the way, because the Java method takes keys and values separately.
 */
#include "analytics/TavrinAnalytic.h"

#include <array>
#include <memory>

#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/javabridge/JavaBridge.h"

namespace Packages::Tavrin_Android::Runtime::Analytics {
namespace {

struct State {
  std::unique_ptr<Engine::Java::JavaObject> firebaseJavaObject;
};
Engine::StaticState<State> g_state("TavrinAnalytic");

// Creates the bridge object on the first event. A build without a Java runtime has no class to
// create: the event is then only logged, once per process as an error.
bool EnsureBridge() {
  // Once the object exists this is the only check made; while it is missing, each event tries to
  // create it again.
  if (g_state->firebaseJavaObject) return true;
  Engine::Java::JavaRuntime* runtime = Engine::Java::Runtime();
  if (runtime) g_state->firebaseJavaObject = runtime->NewObject(TavrinAnalytic::ClassName);
  if (g_state->firebaseJavaObject) return true;
  // Kept outside g_state, so replacing that state's contents does not bring the error back.
  static bool reported = false;
  if (!reported) FDebug::LogError("[TavrinAnalytic::SendEvent] the analytics class is not available");
  reported = true;
  return false;
}

// The runtime is looked up again for each call, and without one the call is skipped. The created
// object is not used here; it only decides, through EnsureBridge, whether an event gets this far.
void CallStatic(std::string_view method, std::span<const Engine::Java::Value> args) {
  if (Engine::Java::JavaRuntime* runtime = Engine::Java::Runtime()) {
    runtime->CallStatic(TavrinAnalytic::ClassName, method, args);
  }
}

// One side of every pair, in order, each logged with `label`.
std::vector<std::string> Column(const Tavrin::Analytics::EventParameters& map, std::string_view label,
                                std::string Tavrin::Analytics::EventParameters::value_type::*side) {
  // The member pointer picks the side: for {Mode: A, Map: B}, `first` gives [Mode, Map] and
  // `second` gives [A, B].
  std::vector<std::string> out;
  out.reserve(map.size());
  for (const auto& pair : map) {
    FDebug::Log("{0}{1}", label, pair.*side);
    out.push_back(pair.*side);
  }
  return out;
}

}  // namespace

void TavrinAnalytic::SendEvent(std::string_view nameEvent) {
  if (!EnsureBridge()) return;
  FDebug::Log("Event for analytic: {0}", nameEvent);
  const std::array<Engine::Java::Value, 1> args{std::string(nameEvent)};
  CallStatic(SendEventMethod, args);
}

void TavrinAnalytic::SendEvent(std::string_view nameEvent, const Tavrin::Analytics::EventParameters& paramAndValue) {
  if (!EnsureBridge()) return;
  FDebug::Log("Event for analytic: {0}", nameEvent);
  // Both lists come from the same vector in the same order, so entry i of the keys belongs to
  // entry i of the values. Reordering or filtering one alone would mismatch them.
  const std::array<Engine::Java::Value, 3> args{std::string(nameEvent), ParsKey(paramAndValue),
                                                ParsValue(paramAndValue)};
  CallStatic(SendEventWithParametersMethod, args);
}

std::vector<std::string> TavrinAnalytic::ParsKey(const Tavrin::Analytics::EventParameters& map) {
  return Column(map, "key: ", &Tavrin::Analytics::EventParameters::value_type::first);
}

std::vector<std::string> TavrinAnalytic::ParsValue(const Tavrin::Analytics::EventParameters& map) {
  return Column(map, "values: ", &Tavrin::Analytics::EventParameters::value_type::second);
}

}  // namespace Packages::Tavrin_Android::Runtime::Analytics
