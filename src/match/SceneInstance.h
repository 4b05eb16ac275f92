#pragma once
// The one component of a kind in the battle scene, reached statically (`Instance()`): the
// component claims the place when it wakes and gives it up when it is destroyed; a simulated
// restart forgets it. Reads as null outside battles.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/ResetRegistry.h"

template <class T>
class SceneInstance {
 public:
  explicit SceneInstance(std::string_view name) : state_(name) {}

  T* Get() { return state_->Get(); }
  void Claim(T& component) { *state_ = Engine::Ref<T>(component); }
  void Release(T& component) {
    if (*state_ == &component) state_->Reset();
  }

 private:
  Engine::StaticState<Engine::Ref<T>> state_;
};
