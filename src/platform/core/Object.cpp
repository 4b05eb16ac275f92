/*
 * Hands each new object a table slot and takes it back on release, reusing the last freed slot
 * first.
 */
#include "platform/core/Object.h"

namespace Engine {

constinit std::vector<ObjectTable::Slot> ObjectTable::slots;

namespace {

constinit std::vector<std::uint32_t> freeSlots;
constinit std::uint64_t nextInstanceId = 1;

}  // namespace

Object::Object() {
  std::vector<ObjectTable::Slot>& slots = ObjectTable::slots;
  if (slots.empty()) slots.emplace_back();  // slot 0, never handed out
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = this;
  handle_ = {index, slots[index].generation};
  instanceId_ = nextInstanceId++;
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
  // The index is zeroed on release, so the destructor does nothing after an earlier release.
  if (handle_.index == 0) return;
  ObjectTable::Slot& slot = ObjectTable::slots[handle_.index];
  slot.object = nullptr;
  // Handles given out earlier hold the old number, so they stay empty after the slot is reused.
  ++slot.generation;
  freeSlots.push_back(handle_.index);
  handle_.index = 0;
}

}  // namespace Engine
