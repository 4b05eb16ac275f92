/*
 * Records in a started routine's task what it waits for and which coroutine to resume, and passes
 * control between parent and child coroutines. The waits defined here go through TaskOf(), which
 * makes the suspending coroutine the leaf, and then store their condition. An awaited child takes
 * over its parent's task and is entered at once; when it ends, FinalAwaiter continues the parent,
 * or marks the task finished if there is none.
 */
#include "platform/core/Routine.h"

#include <cassert>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

RoutineTask& TaskOf(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  assert(task && "a routine awaited outside of a started routine");
  task->leaf = h;
  return *task;
}

void SuspendPerFrame(Routine::Handle h, WaitKind kind) {
  RoutineTask& task = TaskOf(h);
  task.wait = kind;
  task.suspendedFrame = Time::FrameCount();
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& promise = h.promise();
  RoutineTask* task = promise.task;
  // Tested before the continuation, so a parent never goes on as if its failed child had
  // completed; finished stays unset on this path.
  if (task && task->faulted) return std::noop_coroutine();  // the whole chain is torn down
  if (promise.continuation) return promise.continuation;
  if (task) task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown so that the handlers below can tell a std::exception, which has a message, from
    // anything else.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Routine] stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("[Routine] stopped by an unknown exception");
  }
  // Final suspension follows this function, and FinalAwaiter reads the flag there.
  if (task) task->faulted = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  return child;
}

RoutineTask::~RoutineTask() {
  // Child routines held in the root's frame are destroyed with it, and their destructors destroy
  // their own frames in turn.
  if (root) root.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto task = task_.lock();
  return task && !task->finished;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SuspendPerFrame(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { SuspendPerFrame(h, WaitKind::EndOfFrame); }

void AfterFixedStep::await_suspend(Routine::Handle h) const noexcept {
  RoutineTask& task = TaskOf(h);
  task.wait = WaitKind::FixedStep;
  task.suspendedFixedStep = Time::FixedStepCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  SuspendPerFrame(h, WaitKind::GameTime);
  // Stored as an absolute time: a wait of 0.5 begun at game time 12.0 is due at 12.5.
  h.promise().task->resumeAt = Time::GameTime() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
  SuspendPerFrame(h, WaitKind::RealTime);
  h.promise().task->resumeAt = Time::RealtimeSinceStartup() + seconds;
}

void SuspendOnPredicate(Routine::Handle h, WaitKind kind, std::function<bool()> predicate) {
  SuspendPerFrame(h, kind);
  h.promise().task->predicate = std::move(predicate);
}

}  // namespace Engine
