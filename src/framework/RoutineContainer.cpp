/*
 * Runs coroutines on one shared component, so a routine need not depend on the object that asked
 * for it. Both delayed forms wrap the action in the same coroutine and differ in the host that
 * runs it.
 */
#include "framework/RoutineContainer.h"

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"

namespace {

struct ContainerState {
  Engine::Ref<RoutineContainer> instance;
};

Engine::StaticState<ContainerState> g_container("RoutineContainer");

}  // namespace

RoutineContainer& RoutineContainer::Instance() {
  ContainerState& s = *g_container;
  if (!s.instance) {
    Engine::GameObject& go = Engine::GameObject::Create("RoutineContainer");
    go.DontDestroyOnLoad();
    s.instance = &go.AddComponent<RoutineContainer>();
  }
  return *s.instance;
}

Engine::RoutineHandle RoutineContainer::Start(Engine::Routine routine) {
  return Instance().StartRoutine(std::move(routine));
}

// Goes through Instance(), so even a stop creates the container if there is none yet.
void RoutineContainer::Stop(Engine::RoutineHandle& handle) { Instance().StopRoutine(handle); }

// The parameters are taken by value so that the coroutine frame owns the action through the wait;
// a reference could dangle once the caller returns.
Engine::Routine RoutineContainer::Delayed(float seconds, std::function<void()> action) {
  co_await Engine::WaitRealSeconds{seconds};
  action();
}

Engine::RoutineHandle RoutineContainer::DelayAction(float seconds, std::function<void()> action) {
  return Start(Delayed(seconds, std::move(action)));
}

std::optional<Engine::RoutineHandle> RoutineContainer::DelayAction(float seconds, std::function<void()> action,
                                                                   Engine::Component* host) {
  if (!host || host->IsDestroying() || !host->IsActiveAndEnabled()) {
    FDebug::LogWarning("[RoutineContainer::DelayAction] the host is destroyed or inactive; the action is dropped");
    return std::nullopt;
  }
  return host->StartRoutine(Delayed(seconds, std::move(action)));
}
