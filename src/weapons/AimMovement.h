#pragma once
// The hip-to-aim transition of the drawn weapon's model: it moves the model from its rest pose to
// the weapon's aim position while the weapon aims (and is not reloading), back while it does not,
// and reports when the weapon is fully aimed. The sniper's auto-shoot and the aim assistance wait
// for `Aimed`.
//
// Here every weapon is its own model, so the model moved is the drawn weapon's object: changing
// the weapon puts the previous model back at rest and moves the new one from where it stands.
// Every weapon object shares the rest pose captured at creation (the holder's origin).
#include "platform/core/Event.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
}
class zn_Gun;

class AimMovement {
 public:
  enum class State : int { Default = 0, DefaultToAimed = 1, Aimed = 2, AimedToDefault = 3 };
  // Distance (local units) under which the model counts as arrived.
  static constexpr float Threshold = 0.0001f;

  // Raised with the new state on every change.
  Engine::Event<State> StateChanged;

  // `model` is the drawn weapon's object; its local pose now is the rest pose.
  AimMovement(Engine::GameObject& model, zn_Gun& weapon);

  void OnWeaponChange(zn_Gun& weapon);
  // Once per frame, after the weapon's own step.
  void Update(float deltaTime);

  State CurrentState() const { return _state; }
  void SetCurrentState(State state);

 private:
  // One step toward (position, rotation); true once within Threshold.
  bool MoveToward(const zn_Gun& weapon, Engine::Vector3 position, Engine::Quaternion rotation, float deltaTime);

  Engine::Ref<Engine::GameObject> _transform;
  Engine::Ref<zn_Gun> _weapon;
  Engine::Vector3 _defaultPosition{0.0f};
  Engine::Quaternion _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  State _state = State::Default;
};

template <>
struct Engine::EnumMembers<AimMovement::State> {
  static constexpr std::pair<AimMovement::State, std::string_view> list[] = {
      {AimMovement::State::Default, "Default"},
      {AimMovement::State::DefaultToAimed, "DefaultToAimed"},
      {AimMovement::State::Aimed, "Aimed"},
      {AimMovement::State::AimedToDefault, "AimedToDefault"}};
};
