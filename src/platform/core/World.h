#pragma once
// The world: every live game object, the per-hook component lists the frame loop walks, deferred
// destruction and the routine scheduler. One world is current at a time (the game's, or a test's).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace Engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world. Creating a World makes it current; destroying it restores the previous one.
  static World& Current();
  static World* CurrentOrNull();

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);
  // Destroys at once, with OnDisable/OnDestroy; for scene unloading and teardown only.
  void DestroyImmediate(GameObject& object);
  // Destroys every root object not marked to survive scene loads.
  void DestroySceneObjects();

  std::size_t ObjectCount() const { return objects_.size(); }
  template <class F>
  void ForEachObject(F&& f) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (objects_[i] && !objects_[i]->IsDestroying()) f(*objects_[i]);
    }
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachObject([&](GameObject& go) {
      if (!includeInactive && !go.ActiveInHierarchy()) return;
      go.GetComponents(out);
    });
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& go : objects_) {
      if (!go || go->IsDestroying() || (!includeInactive && !go->ActiveInHierarchy())) continue;
      if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Frame phases, called by the frame loop in this order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ResumeRoutines(WaitKind phase);
  void ProcessDestroys();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  RoutineHandle StartRoutine(Routine routine, Component* host);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutinesOf(Component& host);
  std::size_t RunningRoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct DelayedDestroy {
    ObjectHandle target;
    double at;
  };

  void Register(std::unique_ptr<GameObject> object);
  void ComponentAttached(Component& c);
  void SetLive(Component& c, bool live);
  void ActivationChanged(GameObject& root, bool nowActive);
  void QueueDestroy(Object& target);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CompactHookList(int hook);
  void CompactObjects();
  void RunHook(int hook);
  void Resume(RoutineTask& task);
  void IndexByHost(Component& host, const std::shared_ptr<RoutineTask>& task);
  void StopTasksOfObject(const GameObject& object);
  void ReapFinishedTasks();

  World* previous_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool objectsNeedCompact_ = false;
  std::vector<Component*> hookLists_[3];
  bool hookNeedsCompact_[3] = {false, false, false};
  std::vector<ObjectHandle> pendingStart_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  std::vector<std::shared_ptr<RoutineTask>> newTasks_;
  int walkingTasks_ = 0;
  bool tearingDown_ = false;
};

}  // namespace Engine
