#pragma once
// Multicast events. Handlers run in subscription order. Subscribing returns a Subscription that
// removes the handler when it is reset or destroyed, so a component that keeps its subscriptions as
// members cannot leave a handler behind. A handler may subscribe or unsubscribe anything (itself
// included) while the event is raised: handlers removed during a raise are skipped, handlers added
// during a raise first run on the next raise. Raising allocates nothing, and neither does
// subscribing again once the event has held as many handlers (and each handler's captures fit the
// handler's own storage, as a captured `this` and a reference or two do).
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
    // While raised, the running handlers must not move: a new one waits beside them.
    auto& list = state_->raising > 0 ? state_->added : state_->slots;
    list.push_back({id, std::move(handler), true});
    return Subscription(std::weak_ptr<void>(state_), id, &State::Remove);
  }

  template <class... A>
  void Raise(A&&... args) const {
    if (!state_) return;
    // Keep the state alive even if a handler destroys the object that owns this event.
    std::shared_ptr<State> state = state_;
    const std::size_t count = state->slots.size();
    ++state->raising;
    // Nothing is added to or erased from `slots` while raising, so the handlers stay in place.
    for (std::size_t i = 0; i < count; ++i) {
      const Slot& slot = state->slots[i];
      if (slot.live) slot.fn(args...);
    }
    if (--state->raising == 0) state->Settle();
  }
  template <class... A>
  void operator()(A&&... args) const {
    Raise(std::forward<A>(args)...);
  }

  bool HasSubscribers() const {
    if (!state_) return false;
    for (const auto& slot : state_->slots) {
      if (slot.live) return true;
    }
    for (const auto& slot : state_->added) {
      if (slot.live) return true;
    }
    return false;
  }
  // Removes every handler (those added during a raise too).
  void Clear() {
    if (!state_) return;
    for (auto& slot : state_->slots) slot.live = false;
    for (auto& slot : state_->added) slot.live = false;
    state_->removed = true;
    if (state_->raising == 0) state_->Settle();
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler fn;
    bool live;  // false once removed; the handler itself goes when the event is not raised
  };
  // Removed slots are erased and added ones joined only outside a raise, so both lists keep their
  // capacity and a subscription made again later (a respawn's) allocates nothing.
  struct State {
    std::vector<Slot> slots;
    std::vector<Slot> added;  // subscribed during a raise, run from the next one
    std::uint64_t nextId = 1;
    int raising = 0;
    bool removed = false;

    void Settle() {
      if (removed) {
        std::erase_if(slots, [](const Slot& s) { return !s.live; });
        removed = false;
      }
      for (Slot& slot : added) {
        if (slot.live) slots.push_back(std::move(slot));
      }
      added.clear();
    }
    static void Remove(void* raw, std::uint64_t id) {
      auto* self = static_cast<State*>(raw);
      for (std::vector<Slot>* list : {&self->slots, &self->added}) {
        for (auto& slot : *list) {
          if (slot.id == id) slot.live = false;
        }
      }
      self->removed = true;
      if (self->raising == 0) self->Settle();
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace Engine
