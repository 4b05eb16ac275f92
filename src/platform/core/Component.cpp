/*
 * Passes a component's enabled state and its routine requests on to the world its game object
 * belongs to.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored at this point, so a change made on an inactive object is kept even
  // though the world is not told.
  if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroying()) return;
  owner_->world().SetLive(*this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->ActiveInHierarchy()) {
    Log::Warning("[Component::StartRoutine] a routine cannot start on the inactive object '" +
                 (owner_ ? owner_->Name() : std::string("?")) + "'");
    return {};
  }
  return owner_->world().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (owner_) owner_->world().StopRoutine(handle);
  // The caller's handle is cleared even when there is no owner through which to reach the world.
  handle.Reset();
}

void Component::StopAllRoutines() {
  if (owner_) owner_->world().StopRoutinesOf(*this);
}

}  // namespace Engine
