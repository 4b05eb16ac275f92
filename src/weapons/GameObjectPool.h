#pragma once
// Ready, inactive copies of object templates (loaded by resource path), taken without creating
// anything during play: weapons, first-person hands, character bodies.
//
// A copy taken with a lifetime (its own, else its template's `timeToLive`) comes back by itself
// once that much wall-clock time has passed, paused game or not; a copy taken without one stays
// out until it is handed back. Lifetimes return in the order the copies were taken: a short one
// taken after a long one waits for it. A template the pool does not know is registered on first
// use; a dry pool makes one more copy. Both are logged.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

struct PoolablePrefab {
  std::string name;        // the template's resource path
  float timeToLive = 0;    // seconds out before it comes back; 0: until handed back
  int prewarmCount = 0;    // copies made when the pool starts
};

struct QueueItem {
  std::int64_t destroyTime = 0;  // wall clock, ms since the epoch, when it comes back; 0 = due now
  Engine::Ref<Engine::GameObject> gameObject;
};

class GameObjectPool : public Engine::Component {
 public:
  // The templates made ready when the pool starts.
  std::vector<PoolablePrefab> prefabs;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Engine::GameObject* GetObjectFromPool(std::string_view prefabName) {
    return GetObjectFromPool(prefabName, Engine::Vec3::Zero, Engine::Identity());
  }
  Engine::GameObject* GetObjectFromPool(std::string_view prefabName, Engine::Vector3 position) {
    return GetObjectFromPool(prefabName, position, Engine::Identity());
  }
  // The copy, active at `position` turned by `rotation`; null (logged) when none can be had.
  // `timeBeforeDestroy` > 0 overrides the template's lifetime.
  Engine::GameObject* GetObjectFromPool(std::string_view prefabName, Engine::Vector3 position,
                                        Engine::Quaternion rotation, float timeBeforeDestroy = -1.0f);
  void PushBackGameObject(Engine::GameObject* gameObject);
  void PushBackAllGameObjects();
  // Makes one sleeping copy of `prefabName`, registering the template when it is new.
  void AddItemToSleepingPool(std::string_view prefabName);

  // Copies of `prefabName` ready to be taken (0 for an unknown template).
  int Sleeping(std::string_view prefabName) const;

 private:
  struct Pool {
    PoolablePrefab prefab;
    std::deque<QueueItem> sleeping;
    std::deque<QueueItem> active;   // taken with a lifetime, in the order taken
    std::vector<Engine::Ref<Engine::GameObject>> endless;  // taken without one
  };

  Pool& Register(const PoolablePrefab& prefab);
  void MoveToSleeping(Pool& pool, QueueItem item);
  Engine::GameObject* GetItemFromSleepingPool(Pool& pool);

  std::map<std::string, Pool, std::less<>> Pool_;
  Engine::Ref<Engine::GameObject> container_;
};
