#pragma once
// Behaviour attached to a game object. The frame loop calls the hooks a component overrides (only
// those: the world keeps a list per hook), in the order Awake, OnEnable, Start (before the first
// Update or FixedUpdate), then FixedUpdate / Update / LateUpdate every step or frame while the
// component is enabled and its object active in the hierarchy, and OnDisable / OnDestroy at the end.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Starts `routine` with this component as its host: it runs at once until its first wait and is
  // stopped when the host's object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;

  enum Hook : std::uint8_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet: registered in the hook lists
  std::uint8_t hooks_ = 0;
  std::int32_t hookSlots_[3] = {-1, -1, -1};
  // The routines started on this host, so stopping them with it costs what it hosts, not what the
  // world runs. Ended ones are dropped when the list has doubled since the last sweep.
  std::vector<std::weak_ptr<RoutineTask>> routines_;
  std::size_t routinesSweepAt_ = 8;
};

// Which per-frame hooks T overrides, found at compile time so that components without an
// Update cost nothing per frame.
template <class T>
constexpr std::uint8_t OverriddenHooks() {
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= 1;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= 4;
  return hooks;
}

}  // namespace Engine
