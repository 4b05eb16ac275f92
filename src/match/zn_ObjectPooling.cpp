/*
 * Hands out pooled copies and takes them back, tracking each by its index in the pool's items. An
 * index in `sleeping` is ready to take; Instantiate pops it, marks the copy out and returns a
 * handle tied to the current lease, and PutBack reverses this and raises the lease number. When
 * nothing is ready, Refill grows the pool or recalls the oldest copy.
 */
#include "match/zn_ObjectPooling.h"

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "match/SceneInstance.h"
#include "platform/core/Templates.h"

namespace {
SceneInstance<zn_ObjectPooling> g_pooling("zn_ObjectPooling");
}

void PooledObject::Release() {
  if (!out_) return;
  if (auto* pool = pool_.Get()) {
    pool->PutBack(*this);
  } else {
    // The lease ends before the destroy call, so handles read empty at once, whenever the object
    // itself goes.
    out_ = false;
    ++lease_;
    Engine::Destroy(gameObject());
  }
}

Engine::GameObject* PooledHandle::Get() const {
  const PooledObject* item = item_.Get();
  // A first handle holds lease 0; putting the copy back makes it 1, so when the copy goes out
  // again the old handle compares 1 with 0 and reads empty.
  return item && item->IsOut() && item->Lease() == lease_ ? &item->gameObject() : nullptr;
}

void PooledHandle::Release() {
  // The check keeps an outdated handle from releasing a copy that now serves someone else.
  if (Get()) item_->Release();
}

zn_ObjectPooling* zn_ObjectPooling::Instance() { return g_pooling.Get(); }

void zn_ObjectPooling::Awake() { g_pooling.Claim(*this); }

void zn_ObjectPooling::OnDestroy() { g_pooling.Release(*this); }

zn_ObjectPooling::Pool* zn_ObjectPooling::Find(std::string_view name) {
  for (Pool& pool : pools_) {
    if (pool.name == name) return &pool;
  }
  return nullptr;
}

const zn_ObjectPooling::Pool* zn_ObjectPooling::Find(std::string_view name) const {
  return const_cast<zn_ObjectPooling*>(this)->Find(name);
}

void zn_ObjectPooling::AddPool(std::string name, std::string templatePath, int prewarm, WhenPoolDry whenDry) {
  if (Find(name)) return;
  // Copies remember their pool by index, not by pointer, because adding a pool may move the
  // vector's elements. Pools are never removed, so the index stays right.
  const int index = static_cast<int>(pools_.size());
  Pool& pool = pools_.emplace_back();
  pool.name = std::move(name);
  pool.templatePath = std::move(templatePath);
  pool.whenDry = whenDry;
  // A negative prewarm would turn into a huge size in the cast, so it is raised to 0 first.
  pool.items.reserve(static_cast<std::size_t>(std::max(prewarm, 0)));
  pool.sleeping.reserve(static_cast<std::size_t>(std::max(prewarm, 0)));
  for (int i = 0; i < prewarm; ++i) {
    if (!MakeCopy(pool, index)) break;
  }
}

bool zn_ObjectPooling::MakeCopy(Pool& pool, int poolIndex) {
  Engine::GameObject* copy = Engine::Templates::TryInstantiate(pool.templatePath);
  if (!copy) {
    if (!pool.warnedBroken) {
      FDebug::LogError("[zn_ObjectPooling::MakeCopy] the template {0} of the pool {1} cannot be made", pool.templatePath,
                       pool.name);
      pool.warnedBroken = true;
    }
    return false;
  }
  copy->SetActive(false);
  copy->transform().SetParent(&transform(), false);
  auto& item = copy->GetOrAddComponent<PooledObject>();
  item.pool_ = this;
  item.poolName_ = pool.name;
  item.poolIndex_ = poolIndex;
  // Read before the copy is appended, so it equals the slot the copy is about to fill.
  item.itemIndex_ = static_cast<int>(pool.items.size());
  pool.items.emplace_back(item);
  pool.sleeping.push_back(item.itemIndex_);
  return true;
}

PooledHandle zn_ObjectPooling::Instantiate(std::string_view name, Engine::Vector3 position, Engine::Quaternion rotation) {
  Pool* pool = Find(name);
  if (!pool) {
    FDebug::LogError("[zn_ObjectPooling::Instantiate] there is no pool named {0}", std::string(name));
    return {};
  }
  PooledObject* item = nullptr;
  // A copy destroyed while asleep leaves an index that leads to null. That index is dropped and
  // the next one tried, until a live copy turns up or Refill fails.
  while (!item) {
    if (pool->sleeping.empty() && !Refill(*pool)) return {};
    const int index = pool->sleeping.back();
    pool->sleeping.pop_back();
    item = pool->items[static_cast<std::size_t>(index)].Get();  // null when the copy was destroyed
  }
  Engine::GameObject& object = item->gameObject();
  object.transform().SetParent(nullptr, false);
  object.transform().SetPositionAndRotation(position, rotation);
  // Marked as out before activation, so code that runs as the copy wakes already sees it as taken.
  item->out_ = true;
  item->takenAt_ = ++pool->takings;
  object.SetActive(true);
  return PooledHandle(*item);
}

bool zn_ObjectPooling::Refill(Pool& pool) {
  // A ReuseOldest pool with no copy out, such as one added with a prewarm of 0, finds nothing to
  // recall and grows instead.
  PooledObject* oldest = pool.whenDry == WhenPoolDry::ReuseOldest ? OldestOut(pool) : nullptr;
  if (!pool.warnedDry) {
    FDebug::LogWarning(oldest ? "[zn_ObjectPooling::Instantiate] the pool {0} ran dry; its oldest copies are reused"
                              : "[zn_ObjectPooling::Instantiate] the pool {0} ran dry; it grows",
                       pool.name);
    pool.warnedDry = true;
  }
  // The subtraction gives the pool's index, so `pool` must be an element of pools_ and not a copy.
  if (!oldest) return MakeCopy(pool, static_cast<int>(&pool - pools_.data()));
  // This puts the copy's index at the back of `sleeping`, where Instantiate takes it next.
  PutBack(*oldest);
  return true;
}

// A scan, but only of a dry pool, which is rare and small; keeping the takings in order instead
// would cost every taking and every release.
PooledObject* zn_ObjectPooling::OldestOut(const Pool& pool) {
  PooledObject* oldest = nullptr;
  for (const Engine::Ref<PooledObject>& ref : pool.items) {
    PooledObject* item = ref.Get();
    // The lowest number was taken first: of copies taken at 7, 9 and 12, the one with 7 is chosen.
    if (item && item->out_ && (!oldest || item->takenAt_ < oldest->takenAt_)) oldest = item;
  }
  return oldest;
}

void zn_ObjectPooling::PutBack(PooledObject& item) {
  item.out_ = false;
  // Ends the lease, so each handle to it reads empty from here on.
  ++item.lease_;
  Engine::GameObject& object = item.gameObject();
  object.SetActive(false);
  object.transform().SetParent(&transform(), false);
  pools_[static_cast<std::size_t>(item.poolIndex_)].sleeping.push_back(item.itemIndex_);
}

// True means only that the object is a pooled copy; one that is already back is left as it is.
bool zn_ObjectPooling::Release(Engine::GameObject& object) {
  auto* item = object.GetComponent<PooledObject>();
  if (!item) return false;
  item->Release();
  return true;
}

int zn_ObjectPooling::Available(std::string_view name) const {
  const Pool* pool = Find(name);
  return pool ? static_cast<int>(pool->sleeping.size()) : 0;
}

// Slots are never removed from items, so copies destroyed since still count.
int zn_ObjectPooling::Capacity(std::string_view name) const {
  const Pool* pool = Find(name);
  return pool ? static_cast<int>(pool->items.size()) : 0;
}
