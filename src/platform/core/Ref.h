#pragma once
// Weak handles to objects that may be destroyed while the holder still points at them.
// Ref<T>: a handle to an object that may be destroyed while the holder still points at it. It reads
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

// A weak handle to an interface. When the implementation is an engine object (a component, say),
// the handle reads as empty once that object is gone, as a Ref does. Any other implementation is a
// plain object whose owner keeps it alive for as long as it is referred to (a process-wide service,
// a test double), and the handle holds it as it is.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(I* target) : target_(target) {
    if (const auto* object = dynamic_cast<const Object*>(target)) {
      handle_ = object->Handle();
      isObject_ = true;
    }
  }
  InterfaceRef(I& target) : InterfaceRef(&target) {}

  I* Get() const { return isObject_ && !Object::Resolve(handle_) ? nullptr : target_; }
  I* operator->() const {
    I* target = Get();
    assert(target && "dereferenced an empty InterfaceRef");
    return target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = {}; }

 private:
  I* target_ = nullptr;
  ObjectHandle handle_;
  bool isObject_ = false;
};

}  // namespace Engine
