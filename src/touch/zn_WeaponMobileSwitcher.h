#pragma once
// The two arrow buttons of the phone HUD that switch to the next or previous carried weapon, with
// the drawn weapon's picture between them. It follows the local player: each spawn binds it to the
// new player's weapon holder once the holder is ready.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Node;
class Label;
}
class zn_GunManager;

class zn_WeaponMobileSwitcher : public Engine::Component {
 public:
  Engine::Ref<zn_GunManager> GunManager;
  // The drawn weapon's picture resource (the catalogue's flatIcon) and its name, shown between the
  // arrows.
  std::string PreviewImage;

  void Awake() override;
  void OnDestroy() override {
    spawned_.Reset();
    drawn_.Reset();
  }
  // Makes the arrows and the preview under `parent` (the touch HUD).
  void BuildIn(Engine::UI::Node& parent);

  // true: next weapon, false: previous; nothing without a weapon holder.
  void ChangeWeapon(bool forwa);
  // Binds to `holder` and shows its drawn weapon once it is ready.
  void Bind(zn_GunManager& holder);

 private:
  void ShowWeapon(int gunId);
  Engine::Routine ShowWhenReady();

  Engine::UI::Label* preview_ = nullptr;
  Engine::Subscription spawned_;
  Engine::Subscription drawn_;  // the bound holder's weapon states
  int shownId_ = -1;
  Engine::RoutineHandle waiting_;
};
