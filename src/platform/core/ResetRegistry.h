#pragma once
// Every piece of process-wide state registers how to drop itself here, so that a test can simulate
// a restart inside one process: ResetAll() tears the state down in the reverse order of creation
// (later services may depend on earlier ones); the next use creates it afresh. Files on disk (the
// preference store, logs) are untouched.
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class ResetRegistry {
 public:
  // `reset` must leave the state as at process start. Called on the main thread only.
  static void Register(std::string_view name, std::function<void()> reset);
  static void ResetAll();
  // Number of resets ResetAll() has run (tests use it to see that a restart happened).
  static int Generation();
};

// Lazily created process state of type T, dropped by ResetRegistry::ResetAll(). Use one per
// service instead of bare statics: `StaticState<Wallet> g_wallet("Wallet"); g_wallet->coins`.
template <class T>
class StaticState {
 public:
  explicit StaticState(std::string_view name) : name_(name) {}
  StaticState(const StaticState&) = delete;
  StaticState& operator=(const StaticState&) = delete;

  T& Get() {
    if (!value_) {
      if (!registered_) {
        registered_ = true;
        ResetRegistry::Register(name_, [this] { value_.reset(); });
      }
      value_ = std::make_unique<T>();
    }
    return *value_;
  }
  T* operator->() { return &Get(); }
  T& operator*() { return Get(); }
  bool Exists() const { return value_ != nullptr; }

 private:
  std::string_view name_;
  std::unique_ptr<T> value_;
  bool registered_ = false;
};

}  // namespace Engine
