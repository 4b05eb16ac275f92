#pragma once
// The on-screen button hub of the phone HUD: fire, aim, reload, grenade, jump and crouch, and the
// movement stick. Each button holds the input action of its name while a finger is on it (the same
// actions the keyboard, mouse and controller drive), so the gun, the holder and the movement read
// one path; the press events below are raised as well. It also knows which fingers started on a
// button: those never steer the view. The controls are hidden while the local player is down and
// come back with the next body (pausing is not among them and stays reachable).
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Node.h"

namespace Engine {
class Presentation;
}
class TouchButton;
class TouchMoveStick;
class zn_WeaponMobileSwitcher;
class MobileButtonPositionSetting;

class zn_TouchHelper : public Engine::Component {
 public:
  // The buttons' press events.
  static Engine::Event<>& OnFireClick();
  static Engine::Event<>& OnReload();
  static Engine::Event<>& OnGrenadeFireDown();
  static Engine::Event<>& OnGrenadeFireUp();

  static zn_TouchHelper* Instance();

  void Awake() override;
  void OnDestroy() override;

  // A finger that may steer the view: one listed now that did not start on a button; else −1.
  int GetUsableTouch() const;
  bool FireDown() const;  // the fire button is held
  bool isAim() const;     // the aim button is held

  // The layout mode of the controls: while on, each movable control (the buttons and the stick)
  // can be dragged to a new place; turning it off saves where they were left, and every hub made
  // later puts them there. A hub made outside a battle (on the HUD layer of the menu's
  // presentation) serves as the preview the options' layout editor moves.
  void SetLayoutMode(bool on);
  bool LayoutMode() const { return !editors_.empty(); }
  // Puts every movable control back at its first place and forgets the saved layout.
  void ResetLayout();

  // The HUD's buttons and root (valid while the hub lives).
  enum Button : int { Fire, Aim, Reload, Grenade, Jump, Crouch, ButtonCount };
  TouchButton& ButtonNode(Button button) const { return *buttons_[button]; }
  TouchMoveStick& Stick() const { return *stick_; }
  Engine::UI::Node& Root() const { return *root_; }
  zn_WeaponMobileSwitcher* Switcher() const { return switcher_; }

 private:
  void Build();
  // Shows or hides every control; hiding lets go of what fingers held, so no action stays held
  // behind a hidden button.
  void SetShown(bool shown);
  void ReleaseActions();
  // The controls the layout mode moves, with the place each was built at.
  static constexpr int kMovableCount = ButtonCount + 1;
  std::array<Engine::UI::Node*, kMovableCount> Movable() const;
  void PlaceSavedLayout();
  void SaveLayout() const;
  void Press(Button button, int finger);
  void Release(Button button, int finger);
  bool StartedOnButton(int finger) const;

  Engine::UI::Node* root_ = nullptr;
  std::array<TouchButton*, ButtonCount> buttons_{};
  TouchMoveStick* stick_ = nullptr;
  std::array<glm::vec2, kMovableCount> builtAt_{};
  zn_WeaponMobileSwitcher* switcher_ = nullptr;
  std::vector<MobileButtonPositionSetting*> editors_;
  // Fingers that went down on a button and have not been lifted.
  std::vector<int> buttonFingers_;
  Engine::Presentation* presentation_ = nullptr;  // the one the nodes live in
  Engine::SubscriptionBag lifeSubscriptions_;
};
