#pragma once
// The player's armour: whole points from one armour item of the inventory, taken into use at each
// spawn and given back when the player object goes with its armour untouched. Armour covers the
// head and chest hit boxes; what it cannot absorb passes to the health.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class ArmorManager : public Engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  // Takes an armour item into use when the inventory holds one: full points, bar shown.
  void ResetArmor();
  void UpdateUI() const;
  // Damage left after the armour took `fullDamage` whole points.
  int TryHitArmor(int fullDamage);

  int ArmorPoints() const { return _armorPoints; }
  int MaxArmor() const { return _maxArmor; }
  bool IsHaveArmor() const { return _isHaveArmor; }

 private:
  int _armorPoints = 0;
  int _maxArmor = 0;
  bool _isHaveArmor = false;
  bool started_ = false;
  Engine::Subscription spawned_;
};
