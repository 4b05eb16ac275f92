#pragma once
// Multicast events. Handlers run in subscription order. Subscribing returns a Subscription that
// removes the handler when it is reset or destroyed, so a component that keeps its subscriptions as
// members cannot leave a handler behind. A handler may subscribe or unsubscribe anything (itself
// included) while the event is raised: handlers removed during a raise are skipped, handlers added
// during a raise first run on the next raise. Raising allocates nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> state, std::uint64_t id, void (*remove)(void*, std::uint64_t))
      : state_(std::move(state)), id_(id), remove_(remove) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto state = state_.lock()) remove_(state.get(), id_);
    state_.reset();
    id_ = 0;
  }
  bool Active() const { return !state_.expired() && id_ != 0; }

 private:
  std::weak_ptr<void> state_;
  std::uint64_t id_ = 0;
  void (*remove_)(void*, std::uint64_t) = nullptr;
};

// Keeps many subscriptions alive together; `bag += event.Subscribe(...)`.
class SubscriptionBag {
 public:
  SubscriptionBag& operator+=(Subscription s) {
    items_.push_back(std::move(s));
    return *this;
  }
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<Subscription> items_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    if (!state_) state_ = std::make_shared<State>();
    const std::uint64_t id = state_->nextId++;
    state_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(std::weak_ptr<void>(state_), id, &State::Remove);
  }

  template <class... A>
  void Raise(A&&... args) const {
    if (!state_) return;
    // Keep the state alive even if a handler destroys the object that owns this event.
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->slots.size();
    ++state->raising;
    for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
      std::shared_ptr<Handler> fn = state->slots[i].fn;  // the vector may grow during the call
      if (fn) (*fn)(args...);
    }
    if (--state->raising == 0 && state->removedDuringRaise) state->Compact();
  }
  template <class... A>
  void operator()(A&&... args) const {
    Raise(std::forward<A>(args)...);
  }

  bool HasSubscribers() const {
    if (!state_) return false;
    for (const auto& slot : state_->slots) {
      if (slot.fn) return true;
    }
    return false;
  }
  void Clear() {
    if (!state_) return;
    for (auto& slot : state_->slots) slot.fn.reset();
    state_->removedDuringRaise = true;
    if (state_->raising == 0) state_->Compact();
  }

 private:
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<Handler> fn;  // null once removed
  };
  struct State {
    std::vector<Slot> slots;
    std::uint64_t nextId = 1;
    int raising = 0;
    bool removedDuringRaise = false;

    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.fn; });
      removedDuringRaise = false;
    }
    static void Remove(void* raw, std::uint64_t id) {
      auto* self = static_cast<State*>(raw);
      for (auto& slot : self->slots) {
        if (slot.id == id) {
          slot.fn.reset();
          break;
        }
      }
      if (self->raising > 0) {
        self->removedDuringRaise = true;
      } else {
        self->Compact();
      }
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace Engine
