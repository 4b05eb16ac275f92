#pragma once
// The base of everything that lives in the world and can be destroyed while others point at it.
// Each object owns a slot in one process-wide table; a weak handle (Ref<T>) stores the slot and its
// generation, so it resolves to nothing once the object is gone, even if the slot is reused.
#include <cstdint>
#include <vector>

namespace Engine {

struct ObjectHandle {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace ObjectTable {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Every handle is resolved through this table, many times a frame, so its reading is inline.
// Constant-initialised: it exists before any object is made at static initialisation and outlives
// every object destroyed at exit. Game logic runs on one thread; the table needs no lock. Slot 0
// (made with the first object) stays empty, so a default handle never resolves.
extern constinit std::vector<Slot> slots;
}  // namespace ObjectTable

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle Handle() const { return handle_; }
  // Unique for the process, never reused (unlike slots).
  std::uint64_t InstanceId() const { return instanceId_; }
  // True from the moment Destroy() was asked for until the object is gone.
  bool IsDestroying() const { return destroying_; }

  // The live object in a slot, or null.
  static Object* Resolve(ObjectHandle handle) {
    if (handle.index >= ObjectTable::slots.size()) return nullptr;
    const ObjectTable::Slot& slot = ObjectTable::slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }

 protected:
  // Makes every handle to this object read empty at once (before the memory goes).
  void ReleaseHandle();

 private:
  friend class World;
  ObjectHandle handle_;
  std::uint64_t instanceId_;
  bool destroying_ = false;
};

}  // namespace Engine
