/*
 * Recycles template copies by moving them between three lists per template: sleeping, active
 * (timed) and endless. GetObjectFromPool takes the oldest sleeping copy and files it by lifetime;
 * Update returns timed copies that are due, and PushBackGameObject returns a copy early. Copies
 * are tied to their pool by object name, so a copy must keep its name while it is out. Start has
 * to run first, because it sets the container that handed-back copies are parented to.
 */
#include "weapons/GameObjectPool.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/FDebug.h"
#include "platform/core/Templates.h"

namespace {

std::int64_t NowMilliseconds() { return Engine::Clock::UtcNow().UnixMilliseconds(); }

}  // namespace

void GameObjectPool::Start() {
  container_ = gameObject();
  for (const PoolablePrefab& prefab : prefabs) {
    Register(prefab);
    for (int i = 0; i < prefab.prewarmCount; ++i) AddItemToSleepingPool(prefab.name);
  }
}

void GameObjectPool::OnDestroy() { Pool_.clear(); }

GameObjectPool::Pool& GameObjectPool::Register(const PoolablePrefab& prefab) {
  // An existing entry keeps its settings, so when a name is listed twice the first lifetime
  // stands, though both prewarm counts are still made.
  auto [at, added] = Pool_.try_emplace(prefab.name);
  if (added) at->second.prefab = prefab;
  return at->second;
}

void GameObjectPool::AddItemToSleepingPool(std::string_view prefabName) {
  Engine::GameObject* copy = Engine::Templates::TryInstantiate(prefabName);
  if (!copy) {
    FDebug::LogError("[GameObjectPool::AddItemToSleepingPool] Object with name {0} is null", prefabName);
    return;
  }
  Engine::GameObject* container = container_.Get();
  copy->transform().SetParent(container ? &container->transform() : nullptr, false);
  // PushBackGameObject finds the pool by this name.
  copy->SetName(std::string(prefabName));
  copy->SetActive(false);
  // Registering comes after the copy succeeds, so a template that cannot be loaded leaves no empty
  // entry behind. A new entry made here has a timeToLive of 0, so its copies stay out unless the
  // caller gives a lifetime.
  Pool& pool = Register(PoolablePrefab{std::string(prefabName)});
  pool.sleeping.push_back({0, *copy});
}

Engine::GameObject* GameObjectPool::GetObjectFromPool(std::string_view prefabName, Engine::Vector3 position,
                                                      Engine::Quaternion rotation, float timeBeforeDestroy) {
  auto at = Pool_.find(prefabName);
  if (at == Pool_.end()) {
    FDebug::LogWarning("[GameObjectPool::GetObjectFromPool] Object with name {0} not present in dictionary", prefabName);
    AddItemToSleepingPool(prefabName);
    at = Pool_.find(prefabName);
    if (at == Pool_.end()) return nullptr;
  }
  // This reference stays valid through the refill below, since std::map does not move its
  // elements.
  Pool& pool = at->second;
  if (pool.sleeping.empty()) {
    FDebug::LogWarning("[GameObjectPool::GetObjectFromPool] Object with name {0} is not enough", prefabName);
    AddItemToSleepingPool(prefabName);
  }
  Engine::GameObject* copy = GetItemFromSleepingPool(pool);
  if (!copy) return nullptr;
  // With a timeToLive of 4, an argument of 2.5 makes the copy due in 2500 ms and the default -1
  // makes it due in 4000 ms. When neither is positive the copy goes to the endless list.
  const float lifetime = timeBeforeDestroy > 0.0f ? timeBeforeDestroy : pool.prefab.timeToLive;
  if (lifetime > 0.0f) {
    pool.active.push_back({NowMilliseconds() + static_cast<std::int64_t>(lifetime * 1000.0f), *copy});
  } else {
    pool.endless.emplace_back(*copy);
  }
  copy->SetActive(true);
  copy->transform().SetPositionAndRotation(position, rotation);
  return copy;
}

Engine::GameObject* GameObjectPool::GetItemFromSleepingPool(Pool& pool) {
  if (pool.sleeping.empty()) {
    FDebug::LogError("[GameObjectPool::GetItemFromSleepingPool] {0} queueItem is null", pool.prefab.name);
    return nullptr;
  }
  const QueueItem item = pool.sleeping.front();
  pool.sleeping.pop_front();
  Engine::GameObject* copy = item.gameObject.Get();
  // A copy destroyed while asleep has already left the queue here, so the caller gets null once
  // and the next request tries the following entry.
  if (!copy) FDebug::LogError("[GameObjectPool::GetItemFromSleepingPool] {0} queueItem gameObject is null", pool.prefab.name);
  return copy;
}

void GameObjectPool::Update() {
  if (Pool_.empty()) return;
  const std::int64_t now = NowMilliseconds();
  for (auto& [name, pool] : Pool_) {
    while (!pool.active.empty() && pool.active.front().destroyTime <= now) {
      QueueItem item = pool.active.front();
      pool.active.pop_front();
      MoveToSleeping(pool, std::move(item));
    }
  }
}

void GameObjectPool::MoveToSleeping(Pool& pool, QueueItem item) {
  Engine::GameObject* copy = item.gameObject.Get();
  // A copy destroyed while it was out is dropped rather than queued again.
  if (!copy) return;
  item.destroyTime = 0;
  pool.sleeping.push_back(item);
  copy->SetActive(false);
  Engine::GameObject* container = container_.Get();
  copy->transform().SetParent(container ? &container->transform() : nullptr, false);
  // Undoes any scaling done while the copy was out; position and rotation are set again when it is
  // next taken.
  copy->transform().SetLocalScale(Engine::Vec3::One);
}

void GameObjectPool::PushBackGameObject(Engine::GameObject* gameObject) {
  Engine::GameObject* container = container_.Get();
  if (!container || !gameObject) return;
  gameObject->SetActive(false);
  gameObject->transform().SetParent(&container->transform(), false);
  // A copy whose name matches no pool has still been switched off and parented to the container
  // above, but it is not queued for reuse.
  const auto at = Pool_.find(gameObject->Name());
  if (at == Pool_.end()) return;
  Pool& pool = at->second;
  if (const auto endless = std::find(pool.endless.begin(), pool.endless.end(), gameObject); endless != pool.endless.end()) {
    // The reference is copied out first because erase invalidates the iterator.
    const Engine::Ref<Engine::GameObject> copy = *endless;
    pool.endless.erase(endless);
    MoveToSleeping(pool, {0, copy});
    return;
  }
  // A timed copy is only marked here and Update moves it to sleeping. A copy that is already
  // asleep is in neither list, so handing it back twice does not queue it twice.
  for (QueueItem& item : pool.active) {
    // Due at once, but it still waits for the items taken before it.
    if (item.gameObject == gameObject) item.destroyTime = 0;
  }
}

void GameObjectPool::PushBackAllGameObjects() {
  for (auto& [name, pool] : Pool_) {
    while (!pool.endless.empty()) {
      const Engine::Ref<Engine::GameObject> copy = pool.endless.back();
      pool.endless.pop_back();
      MoveToSleeping(pool, {0, copy});
    }
    // For timed copies this only changes destroyTime, so the deque is not resized while the loop
    // walks it.
    for (QueueItem& item : pool.active) PushBackGameObject(item.gameObject.Get());
  }
}

int GameObjectPool::Sleeping(std::string_view prefabName) const {
  const auto at = Pool_.find(prefabName);
  return at == Pool_.end() ? 0 : static_cast<int>(at->second.sleeping.size());
}
