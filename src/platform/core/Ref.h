#pragma once
// A weak handle to an object that may be destroyed while the holder still points at it. It reads
// as empty once the target is gone. Components keep Refs, never raw pointers, to other objects;
// a raw pointer obtained from Get() is valid only within the current call.
#include <cassert>
#include <type_traits>

#include "platform/core/Object.h"

namespace Engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->Handle() : ObjectHandle{}) {}
  Ref(T& target) : handle_(static_cast<const Object&>(target).Handle()) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const {
    T* target = Get();
    assert(target && "dereferenced an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { handle_ = {}; }
  ObjectHandle Handle() const { return handle_; }

  // Two Refs are equal when they were made from the same object, alive or not.
  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  ObjectHandle handle_;
};

}  // namespace Engine
