#pragma once
// The global routine host: a component on an object that survives scene loads, created on first
// use. Also runs delayed actions in real time (they keep counting while the game is paused).
#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RoutineContainer : public Engine::Component {
 public:
  static RoutineContainer& Instance();

  static Engine::RoutineHandle Start(Engine::Routine routine);
  static void Stop(Engine::RoutineHandle& handle);
  // Calls `action` after `seconds` of real time.
  static Engine::RoutineHandle DelayAction(float seconds, std::function<void()> action);
  // The same routine on `host`, when it exists and is active and enabled; otherwise a warning and
  // no handle, and the action is never called.
  static std::optional<Engine::RoutineHandle> DelayAction(float seconds, std::function<void()> action,
                                                          Engine::Component* host);

 private:
  static Engine::Routine Delayed(float seconds, std::function<void()> action);
};
