#pragma once
// A weapon chosen on the command line for the battle player (looking at one weapon, screenshots):
// the player's holder makes it, draws it in place of the equipped ones and, when asked, holds the
// aim and fire buttons. Nothing is written to the inventory.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class zn_Gun;

namespace Korvex {

struct LaunchWeaponChoice {
  int weapon = -1;  // catalogue id; below 0: the equipped weapons
  bool aim = false;
  bool fire = false;  // hold the fire button once the weapon is drawn
};

void SetLaunchWeapon(LaunchWeaponChoice choice);
const LaunchWeaponChoice& LaunchWeapon();

// On the weapon holder of a player built while a choice is set.
class LaunchWeaponPicker : public Engine::Component {
 public:
  void Update() override;

 private:
  Engine::Ref<zn_Gun> chosen_;
  bool made_ = false;
};

}  // namespace Korvex
