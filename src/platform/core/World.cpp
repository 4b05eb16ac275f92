/*
 * Owns the game objects and drives their life cycle, frame hooks and routines. Activation makes a
 * component live through SetLive, which enters it in the lists that RunHook walks; deactivation
 * and destruction take it out again. Destroy only queues its target for ProcessDestroys, while
 * DestroyImmediate acts at once. Callbacks may add, disable or destroy things in the middle of a
 * walk, so removed entries are nulled first and the gaps closed later. Routines are tasks that
 * ResumeRoutines continues by phase and that stop with their host.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {

World* g_current = nullptr;

// A destroy callback that destroys something else queues more work; this bounds a runaway chain.
constexpr int kMaxDestroyPasses = 64;

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().Children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// Worlds nest like a stack: the new one becomes current and its destructor restores the one
// before, so they must be destroyed in reverse order of creation.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
  // Set first, so that StartRoutine refuses routines which callbacks or dying routine frames try
  // to start during teardown.
  tearingDown_ = true;
  newTasks_.clear();
  tasks_.clear();  // routine frames go first: they may point at components
  std::vector<GameObject*> roots;
  for (auto& go : objects_) {
    if (go && !go->transform().Parent()) roots.push_back(go.get());
  }
  for (GameObject* root : roots) DestroyNow(*root);
  objects_.clear();
  g_current = previous_;
}

World& World::Current() {
  assert(g_current && "no world exists");
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  Register(std::move(object));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

void World::Register(std::unique_ptr<GameObject> object) {
  // The object's index in objects_, which lets DestroyNow free it without a search. CompactObjects
  // renumbers it when gaps are closed.
  object->worldSlot_ = static_cast<std::int32_t>(objects_.size());
  objects_.push_back(std::move(object));
}

void World::ComponentAttached(Component& c) {
  if (!c.owner_->ActiveInHierarchy()) return;  // Awake waits for the first activation
  c.awoken_ = true;
  c.Awake();
  // Awake may have disabled or destroyed the component or deactivated its object, so all three are
  // checked again before it goes live.
  if (c.enabled_ && !c.IsDestroying() && c.owner_->ActiveInHierarchy()) SetLive(c, true);
}

// Adds the component to, or removes it from, the list of each hook whose bit is set in hooks_: a
// value of 5 means lists 0 and 2, FixedUpdate and LateUpdate. A call that changes nothing returns
// early, which keeps OnEnable and OnDisable in pairs. The flag and lists are updated before the
// callback, so a nested call sees the new state.
void World::SetLive(Component& c, bool live) {
  if (c.live_ == live) return;
  c.live_ = live;
  for (int hook = 0; hook < 3; ++hook) {
    if (!(c.hooks_ & (1 << hook))) continue;
    auto& list = hookLists_[hook];
    if (live) {
      c.hookSlots_[hook] = static_cast<std::int32_t>(list.size());
      list.push_back(&c);
    } else {
      // Nulled, not erased: RunHook may be walking this list, and the slots recorded by the other
      // components must stay right until CompactHookList renumbers them.
      list[static_cast<std::size_t>(c.hookSlots_[hook])] = nullptr;
      c.hookSlots_[hook] = -1;
      hookNeedsCompact_[hook] = true;
    }
  }
  if (live) {
    if (!c.started_) pendingStart_.push_back(c.Handle());
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void World::ActivationChanged(GameObject& object, bool nowActive) {
  if (!nowActive) StopTasksOfObject(object);
  // Callbacks may add components; index so that late additions are seen, flags prevent repeats.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.IsDestroying()) continue;
    if (nowActive) {
      if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
      }
      // Awake may have deactivated the object again, so nowActive alone is not enough here.
      if (c.enabled_ && object.ActiveInHierarchy()) SetLive(c, true);
    } else {
      SetLive(c, false);
    }
  }
}

void World::Destroy(GameObject& object, float delay) {
  if (delay > 0.0f) {
    // The deadline is in game time: at a TimeScale of 0.5 a delay of 2 takes about 4 seconds, and
    // at 0 it does not come nearer.
    delayedDestroys_.push_back({object.Handle(), Time::GameTime() + delay});
  } else {
    QueueDestroy(object);
  }
}

void World::Destroy(Component& component, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({component.Handle(), Time::GameTime() + delay});
  } else {
    QueueDestroy(component);
  }
}

void World::QueueDestroy(Object& target) {
  // A target already marked is not queued twice, however often it is destroyed within a frame.
  if (target.destroying_) return;
  target.destroying_ = true;
  destroyQueue_.push_back(target.Handle());
}

void World::ProcessDestroys() {
  const double now = Time::GameTime();
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (d.at > now) return false;
    if (Object* target = Object::Resolve(d.target)) QueueDestroy(*target);
    return true;
  });
  std::vector<ObjectHandle> batch;
  for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
    // The swap leaves the member queue empty for what the callbacks destroy; those targets are
    // handled in the next pass.
    batch.swap(destroyQueue_);
    for (ObjectHandle handle : batch) {
      Object* target = Object::Resolve(handle);
      // Gone already, for example a child queued after the parent that took it along.
      if (!target) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*c);
      }
    }
    // Without this the next swap would put the handled entries back into the queue, and the loop
    // would run to its limit.
    batch.clear();
  }
  if (!destroyQueue_.empty()) {
    Log::Error("[World::ProcessDestroys] destroy callbacks keep destroying; the rest waits for the next frame");
  }
  CompactObjects();
}

void World::DestroyImmediate(GameObject& object) {
  DestroyNow(object);
  CompactObjects();
}

// Only roots are tested for survivesSceneLoad_, so a child stays or goes with its root. Handles
// are taken before the first destruction because a callback may destroy another root on the list.
void World::DestroySceneObjects() {
  std::vector<GameObject*> doomed;
  for (auto& go : objects_) {
    if (go && !go->transform().Parent() && !go->survivesSceneLoad_) doomed.push_back(go.get());
  }
  std::vector<ObjectHandle> handles;
  for (GameObject* go : doomed) handles.push_back(go->Handle());
  for (ObjectHandle h : handles) {
    if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) DestroyNow(*go);
  }
  CompactObjects();
}

// Works through the whole subtree in phases: mark the objects and stop their routines, run the
// callbacks, take in children added meanwhile, unlink from surviving parents, release the handles,
// and only then free memory. `subtree` grows as late children are found, and `done` separates the
// objects whose callbacks have run from those still waiting.
void World::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  std::unordered_set<const GameObject*> dying(subtree.begin(), subtree.end());
  // Every callback runs before any memory goes, so OnDestroy may still look at its neighbours. A
  // callback may give the dying object new children: they go with it, callbacks included.
  std::size_t done = 0;
  for (int pass = 0; done < subtree.size(); ++pass) {
    const std::size_t end = subtree.size();
    for (std::size_t k = done; k < end; ++k) {
      subtree[k]->destroying_ = true;
      StopTasksOfObject(*subtree[k]);
    }
    for (std::size_t k = done; k < end; ++k) {
      GameObject* go = subtree[k];
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component& c = *go->components_[i];
        c.destroying_ = true;
        SetLive(c, false);
        // OnDestroy pairs with Awake: a component whose object was never active gets neither.
        if (c.awoken_) c.OnDestroy();
      }
    }
    done = end;
    std::vector<GameObject*> now;
    // Collected afresh from the top, as callbacks may have added objects at any depth. Those not
    // yet in `dying` form the next batch.
    CollectSubtree(object, now);
    for (GameObject* go : now) {
      if (dying.contains(go)) continue;
      if (pass + 1 >= kMaxDestroyPasses) {
        // A runaway chain of callbacks that keep adding children: the late ones stay, as roots.
        Transform* parent = go->transform().parent_;
        // Only the top of a late subtree is cut loose; objects below it have a parent that is
        // staying and remain attached to it. The parent is never null here, because `object`
        // itself is in `dying`.
        if (!dying.contains(&parent->gameObject())) continue;
        Log::Error("[World::DestroyNow] destroy callbacks keep adding children to '" + object.Name() + "'");
        std::erase(parent->children_, &go->transform());
        go->transform().parent_ = nullptr;
        go->transform().Invalidate();  // its cached world pose was its old parent's
        continue;
      }
      dying.insert(go);
      subtree.push_back(go);
    }
  }
  // A callback may also have moved a dying object under a survivor: unlink every dying object whose
  // parent stays, so that no survivor keeps a pointer to freed memory.
  for (GameObject* go : subtree) {
    Transform* parent = go->transform().Parent();
    if (!parent || dying.contains(&parent->gameObject())) continue;
    std::erase(parent->children_, &go->transform());
    go->transform().parent_ = nullptr;
  }
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) c->ReleaseHandle();
    go->ReleaseHandle();
  }
  // Collection puts a parent before its children, so walking backwards frees the children first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    const auto slot = static_cast<std::size_t>(go->worldSlot_);
    if (slot < objects_.size() && objects_[slot].get() == go) {
      // Leaves a gap so that the worldSlot_ of other objects stays valid until CompactObjects.
      objects_[slot].reset();
      objectsNeedCompact_ = true;
    }
  }
}

void World::DestroyComponentNow(Component& component) {
  // Routines go before the callbacks and the memory, since their frames may point at the
  // component.
  StopRoutinesOf(component);
  SetLive(component, false);
  if (component.awoken_) component.OnDestroy();
  auto& list = component.owner_->components_;
  // Searched only now, because OnDestroy may have changed the list. Erasing the entry frees the
  // component.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void World::CompactObjects() {
  if (!objectsNeedCompact_) return;
  std::erase_if(objects_, [](const auto& p) { return !p; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = static_cast<std::int32_t>(i);
  objectsNeedCompact_ = false;
}

void World::CompactHookList(int hook) {
  if (!hookNeedsCompact_[hook]) return;
  auto& list = hookLists_[hook];
  std::erase(list, nullptr);
  // Closing the gaps moved the entries, so each slot is written anew; otherwise a later SetLive
  // would null another component's entry.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookSlots_[hook] = static_cast<std::int32_t>(i);
  hookNeedsCompact_[hook] = false;
}

void World::RunPendingStarts() {
  // The size is read on every step, so components that go live during a Start are started in this
  // same call.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    auto* c = static_cast<Component*>(Object::Resolve(pendingStart_[i]));
    // A component disabled since it was queued is dropped here, and SetLive queues it again when
    // it is next enabled. Toggling before the first Start can queue it twice; started_ filters out
    // the second entry.
    if (!c || c->started_ || !c->live_ || c->IsDestroying()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RunHook(int hook) {
  auto& list = hookLists_[hook];
  // Components that go live during the walk land past `count` and wait for the next run. Access is
  // by index because appending may move the list's storage.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    switch (hook) {
      case 0: c->FixedUpdate(); break;
      case 1: c->Update(); break;
      default: c->LateUpdate(); break;
    }
  }
  CompactHookList(hook);
}

void World::RunFixedUpdate() { RunHook(0); }
void World::RunUpdate() { RunHook(1); }
void World::RunLateUpdate() { RunHook(2); }

template <class F>
static void ForEachLiveComponent(const std::vector<std::unique_ptr<GameObject>>& objects, F&& f) {
  // Handles are gathered before the first call, since a callback may create or destroy objects and
  // so change the list being read. A component destroyed meanwhile is skipped.
  std::vector<ObjectHandle> handles;
  for (const auto& go : objects) {
    if (!go || !go->ActiveInHierarchy()) continue;
    for (const auto& c : go->Components()) {
      if (c->Enabled()) handles.push_back(c->Handle());
    }
  }
  for (ObjectHandle h : handles) {
    if (auto* c = static_cast<Component*>(Object::Resolve(h))) f(*c);
  }
}

void World::BroadcastPause(bool paused) {
  ForEachLiveComponent(objects_, [&](Component& c) { c.OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
  ForEachLiveComponent(objects_, [&](Component& c) { c.OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
  ForEachLiveComponent(objects_, [&](Component& c) { c.OnApplicationQuit(); });
}

// --- routines -------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Routine routine, Component* host) {
  if (!routine.Valid() || tearingDown_) return {};
  auto task = std::allocate_shared<RoutineTask>(BlockRecycler::Allocator<RoutineTask>());
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->leaf = task->root;
  if (host) {
    task->host = host->Handle();
    task->hasHost = true;
    IndexByHost(*host, task);
  }
  (walkingTasks_ > 0 ? newTasks_ : tasks_).push_back(task);
  // The task is listed and indexed before this, so a routine that deactivates its own host in its
  // first stretch is found by StopTasksOfObject and asked to stop.
  Resume(*task);  // runs synchronously until its first wait
  return RoutineHandle(task);
}

// Continues the routine at `leaf` until its next wait or its end, and destroys the frame from
// `root` when it is over. The caller must hold a reference to the task throughout, as both callers
// do.
void World::Resume(RoutineTask& task) {
  // While this is set StopRoutine only leaves a request, because a coroutine must not be destroyed
  // while it executes. The request is honoured once control is back here.
  task.running = true;
  task.leaf.resume();
  task.running = false;
  if (task.faulted || task.stopRequested) task.finished = true;
  if (task.finished && task.root) {
    task.root.destroy();
    task.root = {};
  }
}

void World::StopRoutine(const RoutineHandle& handle) {
  auto task = handle.Task().lock();
  if (!task || task->finished) return;
  if (task->running) {
    task->stopRequested = true;  // takes effect at its next wait
    return;
  }
  // Set before the frame is destroyed, so that a local's destructor which stops the same routine
  // returns early instead of destroying the frame twice.
  task->finished = true;
  if (task->root) {
    task->root.destroy();
    task->root = {};
  }
}

void World::IndexByHost(Component& host, const std::shared_ptr<RoutineTask>& task) {
  auto& hosted = host.routines_;
  // Sweeps finished routines only when the list reaches a threshold, then sets that to twice what
  // is left, so the cost spread over many starts stays small. With 10 left the next sweep comes at
  // 20 entries, with 3 left at 8.
  if (hosted.size() >= host.routinesSweepAt_) {
    std::erase_if(hosted, [](const auto& weak) {
      const auto t = weak.lock();
      return !t || t->finished;
    });
    host.routinesSweepAt_ = std::max<std::size_t>(8, 2 * hosted.size());
  }
  hosted.push_back(task);
}

void World::StopRoutinesOf(Component& host) {
  // By index: stopping a routine destroys its frame, whose locals may start another on this host.
  for (std::size_t i = 0; i < host.routines_.size(); ++i) {
    StopRoutine(RoutineHandle(host.routines_[i]));
  }
  // A routine that is running now was only asked to stop, so it is not finished and stays listed.
  std::erase_if(host.routines_, [](const auto& weak) {
    const auto t = weak.lock();
    return !t || t->finished;
  });
}

void World::StopTasksOfObject(const GameObject& object) {
  if (tasks_.empty() && newTasks_.empty()) return;
  for (const auto& c : object.Components()) StopRoutinesOf(*c);
}

std::size_t World::RunningRoutineCount() const {
  std::size_t n = 0;
  for (auto* list : {&tasks_, &newTasks_}) {
    for (const auto& t : *list) n += t->finished ? 0 : 1;
  }
  return n;
}

void World::ResumeRoutines(WaitKind phase) {
  // While this is above zero, new routines go to newTasks_ and tasks_ keeps its entries in place.
  // It is a count because a routine may cause a nested walk; only the outermost one reaps.
  ++walkingTasks_;
  const std::int64_t frame = Time::FrameCount();
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    std::shared_ptr<RoutineTask> keep = tasks_[i];
    RoutineTask& t = *keep;
    if (t.finished || t.running) continue;
    if (t.hasHost && !Object::Resolve(t.host)) {
      StopRoutine(RoutineHandle(keep));
      continue;
    }
    bool due = false;
    if (phase == WaitKind::FixedStep) {
      // A task suspended at step count 7 is due once the count is 8, so it cannot run twice within
      // one step.
      due = t.wait == WaitKind::FixedStep && t.suspendedFixedStep < Time::FixedStepCount();
    } else if (phase == WaitKind::EndOfFrame) {
      due = t.wait == WaitKind::EndOfFrame;
    } else if (frame > t.suspendedFrame) {
      // Reached only in a later frame than the one the task was suspended in, so even a wait of
      // zero seconds lasts until the next frame.
      switch (t.wait) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameTime: due = Time::GameTime() >= t.resumeAt; break;
        case WaitKind::RealTime: due = Time::RealtimeSinceStartup() >= t.resumeAt; break;
        case WaitKind::Until: due = t.predicate(); break;
        case WaitKind::While: due = !t.predicate(); break;
        default: break;
      }
    }
    if (due) {
      // Cleared before resuming; doing it afterwards could wipe the predicate of the routine's
      // next wait.
      t.predicate = nullptr;
      Resume(t);
    }
  }
  --walkingTasks_;
  if (walkingTasks_ == 0) ReapFinishedTasks();
}

void World::ReapFinishedTasks() {
  std::erase_if(tasks_, [](const auto& t) { return t->finished; });
  // Routines started during the walk join behind the older ones, unless they have already
  // finished.
  for (auto& t : newTasks_) {
    if (!t->finished) tasks_.push_back(std::move(t));
  }
  newTasks_.clear();
}

}  // namespace Engine
