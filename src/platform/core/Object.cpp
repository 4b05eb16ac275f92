#include "platform/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Game logic runs on one thread; the table needs no lock.
struct HandleTable {
  std::vector<Slot> slots{1};  // slot 0 stays empty so a default handle never resolves
  std::vector<std::uint32_t> freeList;
  std::uint64_t nextInstanceId = 1;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& table = Table();
  std::uint32_t index;
  if (!table.freeList.empty()) {
    index = table.freeList.back();
    table.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = this;
  handle_ = {index, table.slots[index].generation};
  instanceId_ = table.nextInstanceId++;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
  if (handle_.index == 0) return;
  HandleTable& table = Table();
  Slot& slot = table.slots[handle_.index];
  slot.object = nullptr;
  ++slot.generation;
  table.freeList.push_back(handle_.index);
  handle_.index = 0;
}

Object* Object::Resolve(ObjectHandle handle) {
  const HandleTable& table = Table();
  if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace Engine
