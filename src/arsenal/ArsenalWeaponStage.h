#pragma once
// The arsenal's view of the selected weapon: its model of primitives, turned by dragging, seen by a
// camera of its own that draws nothing else. The stage stands far from the menu's scenery and its
// model is on a layer only its camera draws, so no other camera sees it.
#include "arsenal/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::UI::Windows::Arsenal {

class ArsenalWeaponStage {
 public:
  // The layer of the stage's objects: the first-person weapon's layer, which menu cameras leave out.
  static constexpr int kModelLayer = 13;
  // Where the stage stands, away from the scenery of the menu scene (metres).
  static constexpr float kStageHeight = 1000.0f;

  // Builds the stage in the current world, hidden.
  ArsenalWeaponStage();
  ~ArsenalWeaponStage();
  ArsenalWeaponStage(const ArsenalWeaponStage&) = delete;
  ArsenalWeaponStage& operator=(const ArsenalWeaponStage&) = delete;

  // Shows or hides the camera and the model (the window shows it while it is on top).
  void SetVisible(bool visible);
  // Puts catalogue weapon `weaponId` on the stage (the one before is taken off) at the default turn.
  void ShowWeapon(int weaponId);
  int ShownWeapon() const { return shownWeapon_; }
  // The window mirrored for right-to-left reading has its free area on the other side.
  void SetMirrored(bool mirrored);
  // Where the camera stands for the screen's shape: further back on screens narrower than 16:9.
  void PlaceCamera();
  // Null once the menu scene that held the stage is gone.
  ::UI::Shop::Rotator* Rotator() const { return rotator_.Get(); }

 private:
  Engine::Ref<Engine::GameObject> root_;
  Engine::Ref<Engine::GameObject> camera_;
  Engine::Ref<Engine::GameObject> model_;
  Engine::Ref<::UI::Shop::Rotator> rotator_;
  int shownWeapon_ = -1;
  bool mirrored_ = false;
};

}  // namespace Source::Scripts::UI::Windows::Arsenal
