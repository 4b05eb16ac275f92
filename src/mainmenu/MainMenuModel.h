#pragma once
// The character standing in the menu scene. It shows the weapon in the primary place of the equipped
// pair when it becomes active and, after that, every weapon the player equips. The body is made of
// the player body's boxes ("Player/PlayerBody"); the arms are fitted to the weapon every frame by
// the hand rig.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Source::Scripts::UI {

class MenuIKController;

class MainMenuModel final : public Engine::Component {
 public:
  // Where the menu camera should stand to frame the character (world space), set when it wakes.
  Engine::Vector3 CameraPoint{0.0f};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the held weapon by catalogue weapon `weaponId`; a weapon id the catalogue does not know
  // leaves the hands empty.
  void ShowWeapon(int weaponId);
  int ShownWeapon() const { return shownWeapon_; }
  const MenuIKController* HandRig() const { return _ikController.Get(); }

 private:
  void BuildBody();

  Engine::Ref<MenuIKController> _ikController;
  Engine::Ref<Engine::GameObject> _weaponContainer;
  Engine::Ref<Engine::GameObject> _weapon;
  int shownWeapon_ = -1;
  Engine::Subscription weaponEquipped_;
};

// The hand rig: two-bone arms from fixed shoulders to their goals. The right hand always holds the
// weapon's grip; the left goes to the weapon's fore grip for two-handed weapons and hangs otherwise.
class MenuIKController final : public Engine::Component {
 public:
  struct Arm {
    Engine::Ref<Engine::GameObject> upper;
    Engine::Ref<Engine::GameObject> lower;
    Engine::Vector3 shoulder{0.0f};  // in the character's space
    float upperLength = 0.3f;
    float lowerLength = 0.3f;
  };

  Arm left;
  Arm right;
  // The animator's flag of the original rig: a primary (long) weapon rather than a pistol.
  bool Primary = true;
  bool twoHanded = true;
  Engine::Ref<Engine::GameObject> rightGoal;  // the grip
  Engine::Ref<Engine::GameObject> leftGoal;   // the fore grip; may be empty

  void LateUpdate() override;

 private:
  void Solve(const Arm& arm, const Engine::Vector3& goal) const;
};

}  // namespace Source::Scripts::UI
