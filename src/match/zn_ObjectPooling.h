#pragma once
// The match's named object pools ("bullet", "blood", "explosionBlood"): ready, inactive copies of
// an object template, made when the pool is added and reused without creating anything. Taking a
// copy activates it at the asked place; releasing it deactivates it under the pool object. A pool
// that runs dry either makes one more copy or takes back the copy that has been out longest, as
// chosen when it is added (logged once per pool), so a burst never fails.
//
// A PooledHandle names one lease of a copy: it reads empty once that lease ends (the copy was
// released, even if it is already out again under a new lease) or the copy was destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class zn_ObjectPooling;

// What a pool with no ready copy does when asked for one.
enum class WhenPoolDry {
  // Makes one more copy: for objects whose loss would change play (a bullet in flight).
  Grow,
  // Ends the lease of the copy taken longest ago and hands that one out: for effects, where the
  // oldest is the least missed and a burst of hits must not allocate during play.
  ReuseOldest,
};

// Marks a copy that belongs to a pool; Release() hands it back.
class PooledObject : public Engine::Component {
 public:
  // Back to the pool; harmless when already there or when the pool is gone (then it is destroyed).
  void Release();
  bool IsOut() const { return out_; }
  std::uint32_t Lease() const { return lease_; }
  const std::string& PoolName() const { return poolName_; }

 private:
  friend class zn_ObjectPooling;

// What a pool with no ready copy does when asked for one.
enum class WhenPoolDry {
  // Makes one more copy: for objects whose loss would change play (a bullet in flight).
  Grow,
  // Ends the lease of the copy taken longest ago and hands that one out: for effects, where the
  // oldest is the least missed and a burst of hits must not allocate during play.
  ReuseOldest,
};
  Engine::Ref<zn_ObjectPooling> pool_;
  std::string poolName_;
  int poolIndex_ = -1;
  int itemIndex_ = -1;
  std::uint32_t lease_ = 0;
  std::uint64_t takenAt_ = 0;  // the pool's count of takings when this copy was last taken
  bool out_ = false;
};

class PooledHandle {
 public:
  PooledHandle() = default;
  PooledHandle(PooledObject& item) : item_(item), lease_(item.Lease()) {}

  // The copy while this lease lasts, else null.
  Engine::GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // Ends this lease (nothing when it already ended).
  void Release();

 private:
  Engine::Ref<PooledObject> item_;
  std::uint32_t lease_ = 0;
};

class zn_ObjectPooling : public Engine::Component {
 public:
  // The pools of the battle being played, or null.
  static zn_ObjectPooling* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Adds a pool of copies of the object template `templatePath` (see Engine::Templates), with
  // `prewarm` copies made now. Adding a name twice keeps the first pool.
  void AddPool(std::string name, std::string templatePath, int prewarm, WhenPoolDry whenDry = WhenPoolDry::Grow);
  // A copy from the pool `name`, active at (position, rotation) at the root of the scene; an empty
  // handle (logged) when there is no such pool or its template cannot be made.
  PooledHandle Instantiate(std::string_view name, Engine::Vector3 position, Engine::Quaternion rotation);
  // Hands `object` back to its pool when it is a pooled copy; false otherwise.
  static bool Release(Engine::GameObject& object);

  // Copies of the pool `name` ready to be taken, and made in all (0 for an unknown pool).
  int Available(std::string_view name) const;
  int Capacity(std::string_view name) const;

 private:
  friend class PooledObject;
  struct Pool {
    std::string name;
    std::string templatePath;
    std::vector<Engine::Ref<PooledObject>> items;
    std::vector<int> sleeping;  // indices into items, taken from the back
    WhenPoolDry whenDry = WhenPoolDry::Grow;
    std::uint64_t takings = 0;
    bool warnedDry = false;
    bool warnedBroken = false;
  };
  Pool* Find(std::string_view name);
  const Pool* Find(std::string_view name) const;
  // Makes one sleeping copy; false when the template cannot be made.
  bool MakeCopy(Pool& pool, int poolIndex);
  // Makes a ready copy in a pool that has none, the pool's way; false when none can be had.
  bool Refill(Pool& pool);
  // The copy of `pool` out for the longest, or null when none is out.
  static PooledObject* OldestOut(const Pool& pool);
  void PutBack(PooledObject& item);

  std::vector<Pool> pools_;
};
