/*
 * Turns the registered objects by how far the pointer moved between two updates. Press starts a
 * drag and sets the reference point; Update spends the movement since that reference and then
 * moves the reference up, so no distance counts twice. Two parallel lists pair an object with its
 * sensitivity by index.
 */
#include "arsenal/Rotator.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace UI::Shop {

namespace {

Engine::Vector3 Axis(AxisRotate axis) {
  Engine::Vector3 v{0.0f};
  v[static_cast<int>(axis)] = 1.0f;
  return v;
}

}  // namespace

void Rotator::SetObject(Engine::GameObject& object) {
  const bool known = std::any_of(_objects.begin(), _objects.end(), [&](const auto& ref) { return ref.Get() == &object; });
  if (!known) {
    _objects.emplace_back(&object);
    // Must grow together with _objects, because Update reads both lists at the same index.
    _sensitivity.push_back(defaultSensitivity);
  }
  object.transform().SetLocalEulerAngles(_defaultRotation);
}

void Rotator::ResetToDefault() {
  for (const auto& ref : _objects) {
    if (Engine::GameObject* object = ref.Get()) object->transform().SetLocalEulerAngles(_defaultRotation);
  }
}

void Rotator::Press(glm::vec2 pointer) {
  if (_objects.empty()) return;
  _isRotating = true;
  pointer_ = _mouseReference = pointer;
}

void Rotator::Update() {
  if (!_isRotating) return;
  // Only the screen's x and y carry movement; a Z mouse axis never turns anything.
  const glm::vec2 moved = pointer_ - _mouseReference;
  const float along = axisRotateMouse == AxisRotate::Z ? 0.0f : moved[static_cast<int>(axisRotateMouse)];
  _mouseReference = pointer_;
  if (along == 0.0f) return;
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    if (Engine::GameObject* object = _objects[i].Get()) {
      // With a sensitivity of 0.4, a movement of 10 units turns the object by -4 degrees.
      object->transform().Rotate(Axis(axisRotateObject), -along * _sensitivity[i]);
    }
  }
}

}  // namespace UI::Shop
