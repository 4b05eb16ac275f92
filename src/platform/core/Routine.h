#pragma once
// Routines: resumable procedures (C++20 coroutines) advanced by the frame loop. A routine is
// started on a host component and runs synchronously until its first wait:
//
//   Routine Blink(Ref<Light> light) {
//     while (true) {
//       co_await WaitSeconds{0.5f};
//       if (!light) co_return;            // handles are re-read after every wait
//       light->Toggle();
//     }
//   }
//   host.StartRoutine(Blink(light));
//
// Waits: NextFrame (resumes after Update of the next frame), EndOfFrame, AfterFixedStep,
// WaitSeconds (game time, scaled), WaitRealSeconds (unscaled), WaitUntil / WaitWhile (checked once
// per frame), and another routine: `co_await Child()` runs the child to its end first.
//
// Keep temporaries with destructors out of co_await expressions that suspend: pass lvalues to a
// child routine, or build it in a local first (`auto load = Load(std::string(path)); co_await
// std::move(load);`). This compiler (g++ 12) destroys such temporaries twice once the routine goes
// on. The routine being awaited itself and trivially destructible temporaries are safe.
//
// A routine's frame holds only values and handles: never references to its caller's locals, and a
// member-function routine may use `this` only while it is hosted on the same object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Object.h"

namespace Engine {

class Component;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();
    // Frames come and go with every routine started; recycled blocks keep that off the heap.
    static void* operator new(std::size_t size) { return BlockRecycler::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockRecycler::Give(frame, size); }
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  ChildAwaiter operator co_await() && noexcept { return {handle_}; }
  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { NextFrame, EndOfFrame, FixedStep, GameTime, RealTime, Until, While };

// A started routine. Owned by the scheduler; handles observe it weakly.
struct RoutineTask {
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  ObjectHandle host;
  bool hasHost = false;
  WaitKind wait = WaitKind::NextFrame;
  double resumeAt = 0.0;
  std::int64_t suspendedFrame = 0;
  int suspendedFixedStep = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool faulted = false;

  RoutineTask() = default;
  RoutineTask(const RoutineTask&) = delete;
  RoutineTask& operator=(const RoutineTask&) = delete;
  ~RoutineTask();
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
  // True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Reset() { task_.reset(); }
  const std::weak_ptr<RoutineTask>& Task() const { return task_; }

 private:
  std::weak_ptr<RoutineTask> task_;
};

// Every awaitable records its wait in the routine's task; the scheduler resumes it when due.
struct RoutineWait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Records a predicate wait in the routine's task (the predicate is copied into the task).
void SuspendOnPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> predicate);

struct NextFrame : RoutineWait {
  void await_suspend(Routine::Handle h) const noexcept;
};
struct EndOfFrame : RoutineWait {
  void await_suspend(Routine::Handle h) const noexcept;
};
struct AfterFixedStep : RoutineWait {
  void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitSeconds : RoutineWait {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept;
};
struct WaitRealSeconds : RoutineWait {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const noexcept;
};
// Waits until (or while) `predicate` holds, checked once per frame after Update; goes on at once
// when it already holds. The predicate may capture references, raw pointers and Refs only: it is a
// temporary of the co_await expression, and g++ 12 destroys such temporaries twice. A predicate
// that needs more reads it from the routine's frame by reference.
template <class Predicate>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<Predicate>,
                "capture only references, pointers and Refs in a wait predicate (see Routine.h)");
  Predicate predicate;
  explicit WaitUntil(Predicate p) : predicate(p) {}
  bool await_ready() { return predicate(); }
  void await_suspend(Routine::Handle h) { SuspendOnPredicate(h, WaitKind::Until, predicate); }
  void await_resume() const noexcept {}
};

template <class Predicate>
struct WaitWhile {
  static_assert(std::is_trivially_destructible_v<Predicate>,
                "capture only references, pointers and Refs in a wait predicate (see Routine.h)");
  Predicate predicate;
  explicit WaitWhile(Predicate p) : predicate(p) {}
  bool await_ready() { return !predicate(); }
  void await_suspend(Routine::Handle h) { SuspendOnPredicate(h, WaitKind::While, predicate); }
  void await_resume() const noexcept {}
};

// Waits until a routine started elsewhere has finished or was stopped. `handle` must outlive the
// wait (keep it in the routine's frame or a member).
inline auto WaitFor(const RoutineHandle& handle) {
  const RoutineHandle* watched = &handle;
  return WaitWhile([watched] { return watched->IsRunning(); });
}

}  // namespace Engine
