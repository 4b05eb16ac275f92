#include "platform/input/ScriptedInput.h"

namespace Engine {

void ScriptedInput::Poll(InputSystem& system) {
  // Swap first: a handler that queues more input during dispatch gets it on the next poll.
  delivering_.swap(pending_);
  pending_.clear();
  for (const InputEvent& e : delivering_) system.Dispatch(e);
  delivering_.clear();
}

}  // namespace Engine
