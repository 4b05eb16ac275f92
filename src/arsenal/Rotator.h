#pragma once
// Turns objects by dragging: the weapon in the arsenal's view. While a press is held, each frame the pointer's movement along the chosen screen axis since the
// previous frame, times minus the object's sensitivity, turns each object about its own axis by
// that many degrees. The pointer arrives from the UI node the player drags on.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace UI::Shop {

enum class AxisRotate { X = 0, Y = 1, Z = 2 };

class Rotator : public Engine::Component {
 public:
  AxisRotate axisRotateMouse = AxisRotate::X;
  AxisRotate axisRotateObject = AxisRotate::Y;
  Engine::Vector3 _defaultRotation{0.0f};  // Euler degrees every object starts from
  float defaultSensitivity = 0.4f;         // degrees per canvas unit of pointer movement

  // Adds `object` once (with the default sensitivity) and sets it to the default rotation.
  void SetObject(Engine::GameObject& object);
  void RemoveObjects() { _objects.clear(); _sensitivity.clear(); }
  void ResetToDefault();

  void Press(glm::vec2 pointer);
  void MovePointer(glm::vec2 pointer) { pointer_ = pointer; }
  void Release() { _isRotating = false; }
  bool IsRotating() const { return _isRotating; }

  void Update() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> _objects;
  std::vector<float> _sensitivity;
  glm::vec2 _mouseReference{0.0f};
  glm::vec2 pointer_{0.0f};
  bool _isRotating = false;
};

}  // namespace UI::Shop
