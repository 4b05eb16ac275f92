#pragma once
// The camera effects framework: each frame the controller starts from a zero offset and an identity
// rotation, lets every active effect change them in order, and adds the rotation to the view
// through the mouse look. Effects are shared preset objects, looked up by their exact type.
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class MouseLook;
class zn_Gun;
class CameraEffectsController;

// What passes through the effects each frame.
struct TransformValues {
  Engine::Vector3 position{0.0f};
  Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class CameraEffect {
 public:
  virtual ~CameraEffect() = default;

  bool IsActive = false;

  virtual void UpdateEffect(TransformValues& transformValues) = 0;
  virtual void StartEffect(zn_Gun& weapon);
  void Init(CameraEffectsController& effectsController) { EffectsController = &effectsController; }
  void StopEffect() { IsActive = false; }

 protected:
  // The controller that runs this effect; it outlives its effects' steps.
  CameraEffectsController* EffectsController = nullptr;
  Engine::Ref<zn_Gun> Weapon;
};

class CameraEffectsController : public Engine::Component {
 public:
  // The effects in the order they run.
  std::vector<std::shared_ptr<CameraEffect>> _effects;

  // Called by the player's set-up: the look the effects read and turn; also hands every effect
  // its controller.
  void Init(MouseLook& firstPersonLook);
  MouseLook* Look() const;

  // The first effect of exactly type T; null (a set-up error) when the array has none.
  template <class T>
  T* GetEffect() const {
    for (const auto& effect : _effects) {
      if (effect && typeid(*effect) == typeid(T)) return static_cast<T*>(effect.get());
    }
    return nullptr;
  }
  template <class T>
  bool StartEffect(zn_Gun& weapon) {
    T* effect = GetEffect<T>();
    if (effect) effect->StartEffect(weapon);
    return effect != nullptr;
  }
  template <class T>
  void StopEffect() {
    if (T* effect = GetEffect<T>()) effect->StopEffect();
  }

  void LateUpdate() override;

 private:
  Engine::Ref<MouseLook> look_;
};

// Starts the camera kick on every shot of the player's weapons.
class CameraEffectsTrigger : public Engine::Component {
 public:
  Engine::Ref<CameraEffectsController> controller;

  void Start() override;
  void OnDestroy() override { fired_.Reset(); }

 private:
  Engine::Subscription fired_;
};
