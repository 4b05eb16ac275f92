/*
 * Builds the touch controls on the HUD layer and turns fingers on them into virtual button states
 * and press events. Awake claims the shared instance, builds the nodes, then follows the local
 * player's death and spawn to hide and show them. The node pointers stay null when no presentation
 * is current at that moment, so the entry points test them first. One index serves the Button
 * enum, kButtons and buttons_, so their order must agree.
 */
#include "touch/zn_TouchHelper.h"

#include <algorithm>

#include "match/SceneInstance.h"
#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/Presentation.h"
#include "touch/MobileButtonPositionSetting.h"
#include "touch/TouchButton.h"
#include "touch/TouchLayoutStore.h"
#include "touch/TouchMoveStick.h"
#include "touch/zn_WeaponMobileSwitcher.h"

namespace {

using Engine::UI::RectTransform;

SceneInstance<zn_TouchHelper> g_helper("zn_TouchHelper");

// Shared by every hub rather than owned by one, so a listener can subscribe while no hub exists.
struct ButtonEvents {
  Engine::Event<> fireClick, reload, grenadeDown, grenadeUp;
};
Engine::StaticState<ButtonEvents> g_events("zn_TouchHelper.Events");

// Each button: the input action it holds, caption, place (canvas units from the bottom-right
// corner to its centre), side and colour.
struct ButtonSpec {
  const char* action;
  const char* caption;
  glm::vec2 fromCorner;
  float size;
  glm::vec4 color;
};
// Indexed by Button, so the rows keep the enum's order: row 3 is Grenade and holds "QuickGrenade".
// Negative x goes left from the corner: FIRE is centred 250 units left of it and 290 above.
constexpr ButtonSpec kButtons[zn_TouchHelper::ButtonCount] = {
    {"Fire", "FIRE", {-250.0f, 290.0f}, 210.0f, {0.75f, 0.18f, 0.15f, 0.55f}},
    {"Aim", "AIM", {-500.0f, 190.0f}, 150.0f, {0.2f, 0.35f, 0.7f, 0.5f}},
    {"Reload", "R", {-130.0f, 560.0f}, 120.0f, {0.3f, 0.3f, 0.3f, 0.5f}},
    {"QuickGrenade", "G", {-420.0f, 450.0f}, 120.0f, {0.3f, 0.45f, 0.2f, 0.5f}},
    {"Jump", "JUMP", {-110.0f, 110.0f}, 140.0f, {0.3f, 0.3f, 0.3f, 0.5f}},
    {"Crouch", "DUCK", {-330.0f, 75.0f}, 120.0f, {0.3f, 0.3f, 0.3f, 0.5f}},
};

}  // namespace

Engine::Event<>& zn_TouchHelper::OnFireClick() { return g_events->fireClick; }
Engine::Event<>& zn_TouchHelper::OnReload() { return g_events->reload; }
Engine::Event<>& zn_TouchHelper::OnGrenadeFireDown() { return g_events->grenadeDown; }
Engine::Event<>& zn_TouchHelper::OnGrenadeFireUp() { return g_events->grenadeUp; }

zn_TouchHelper* zn_TouchHelper::Instance() { return g_helper.Get(); }

void zn_TouchHelper::Awake() {
  g_helper.Claim(*this);
  Build();
  // Subscribed even when Build made no nodes; SetShown then does nothing.
  lifeSubscriptions_ += zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { SetShown(false); });
  lifeSubscriptions_ += zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] { SetShown(true); });
}

void zn_TouchHelper::SetShown(bool shown) {
  if (!root_) return;
  if (!shown) {
    // Let go before the root is switched off; ReleaseActions then clears each action and the
    // finger list, whatever the buttons reported.
    for (TouchButton* button : buttons_) button->Release();
    ReleaseActions();
    stick_->Release();
  }
  root_->SetActive(shown);
}

// Touches only the input system and the finger list, no nodes, so OnDestroy can call it after the
// nodes are gone.
void zn_TouchHelper::ReleaseActions() {
  for (const ButtonSpec& spec : kButtons) Engine::Input::SetVirtualButton(spec.action, false);
  buttonFingers_.clear();
}

void zn_TouchHelper::Build() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  presentation_ = presentation;
  root_ = &presentation->Layer(Engine::UiLayer::Hud).AddChild<Engine::UI::Node>("TouchControls");
  root_->rect = RectTransform::Stretch();
  root_->blocksRaycasts = true;
  for (int i = 0; i < ButtonCount; ++i) {
    const ButtonSpec& spec = kButtons[i];
    TouchButton& button = root_->AddChild<TouchButton>(spec.action, spec.caption, spec.color);
    button.rect = RectTransform::Fixed({1.0f, 0.0f}, spec.fromCorner, glm::vec2(spec.size));
    // Captured by value below, so each callback keeps its own button after the loop has moved on.
    const auto which = static_cast<Button>(i);
    button.onDown = [this, which](int finger) { Press(which, finger); };
    button.onUp = [this, which](int finger) { Release(which, finger); };
    buttons_[i] = &button;
  }
  stick_ = &root_->AddChild<TouchMoveStick>();
  const auto movable = Movable();
  // Must come before PlaceSavedLayout: taken after it, these would be the saved places and
  // ResetLayout could not get back to the built ones.
  for (int i = 0; i < kMovableCount; ++i) builtAt_[i] = movable[i]->rect.anchoredPosition;
  PlaceSavedLayout();
  switcher_ = &gameObject().AddComponent<zn_WeaponMobileSwitcher>();
  switcher_->BuildIn(*root_);
}

// Buttons first in enum order, the stick last; builtAt_ relies on the same order.
std::array<Engine::UI::Node*, zn_TouchHelper::kMovableCount> zn_TouchHelper::Movable() const {
  std::array<Engine::UI::Node*, kMovableCount> movable{};
  std::copy(buttons_.begin(), buttons_.end(), movable.begin());
  movable.back() = stick_;
  return movable;
}

// The node's name is the key, so a renamed control no longer finds its saved place. A control with
// nothing saved stays where it was built.
void zn_TouchHelper::PlaceSavedLayout() {
  for (Engine::UI::Node* control : Movable()) {
    if (const auto saved = TouchLayoutStore::Saved(control->Name())) control->rect.anchoredPosition = *saved;
  }
}

void zn_TouchHelper::SaveLayout() const {
  for (const Engine::UI::Node* control : Movable()) TouchLayoutStore::Save(control->Name(), control->rect.anchoredPosition);
  Engine::PlayerPrefs::Save();
}

// Called while layout mode is on, this forgets the saved places, but turning the mode off stores
// the built ones again.
void zn_TouchHelper::ResetLayout() {
  if (!root_) return;
  const auto movable = Movable();
  for (int i = 0; i < kMovableCount; ++i) {
    movable[i]->rect.anchoredPosition = builtAt_[i];
    TouchLayoutStore::Forget(movable[i]->Name());
  }
  Engine::PlayerPrefs::Save();
}

void zn_TouchHelper::OnDestroy() {
  // Cleared first, so no death or spawn event reaches a hub that is being taken apart.
  lifeSubscriptions_.Clear();
  ReleaseActions();
  // When the presentation went first (shutting down), the nodes went with it.
  if (root_ && presentation_ == Engine::Presentation::Current()) {
    stick_->Release();
    root_->Destroy();
  }
  root_ = nullptr;
  buttons_ = {};
  stick_ = nullptr;
  editors_.clear();
  g_helper.Release(*this);
}

void zn_TouchHelper::Press(Button button, int finger) {
  if (LayoutMode()) return;  // the buttons are being moved, not used
  // Recorded before the events are raised, so a listener that asks for a usable touch does not get
  // this finger.
  buttonFingers_.push_back(finger);
  Engine::Input::SetVirtualButton(kButtons[button].action, true);
  switch (button) {
    case Fire: OnFireClick().Raise(); break;
    case Reload: OnReload().Raise(); break;
    case Grenade: OnGrenadeFireDown().Raise(); break;
    default: break;
  }
}

void zn_TouchHelper::Release(Button button, int finger) {
  // Does nothing for a finger that was never recorded, such as one that pressed during layout
  // mode.
  std::erase(buttonFingers_, finger);
  // With two fingers on one button, lifting the first leaves the action held for as long as the
  // button still reports Held.
  if (buttons_[button] && !buttons_[button]->Held()) Engine::Input::SetVirtualButton(kButtons[button].action, false);
  if (button == Grenade) OnGrenadeFireUp().Raise();
}

bool zn_TouchHelper::StartedOnButton(int finger) const {
  if (std::find(buttonFingers_.begin(), buttonFingers_.end(), finger) != buttonFingers_.end()) return true;
  // Any other control of the HUD pressed by this finger holds it too (switch arrows, menus).
  return presentation_ && presentation_ == Engine::Presentation::Current() &&
         presentation_->Canvas().IsPointerCaptured(finger);
}

// Takes the first match in the input system's order: with finger 0 on FIRE and finger 1 on open
// screen, it gives 1.
int zn_TouchHelper::GetUsableTouch() const {
  for (int i = 0; i < Engine::Input::TouchCount(); ++i) {
    const Engine::Touch& touch = Engine::Input::GetTouch(i);
    // A lifted finger can still be listed with its final phase; it must not steer.
    if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) continue;
    if (!StartedOnButton(touch.fingerId)) return touch.fingerId;
  }
  return -1;
}

// Asks the button itself, not the input action, so fire held on a keyboard or controller does not
// count here.
bool zn_TouchHelper::FireDown() const { return buttons_[Fire] && buttons_[Fire]->Held(); }
bool zn_TouchHelper::isAim() const { return buttons_[Aim] && buttons_[Aim]->Held(); }

void zn_TouchHelper::SetLayoutMode(bool on) {
  // The editor list is the mode's only state, so asking for the current mode again returns here
  // and never adds a second set of editors.
  if (on == LayoutMode() || !root_) return;
  if (!on) {
    for (MobileButtonPositionSetting* editor : editors_) editor->Destroy();
    editors_.clear();
    SaveLayout();
    return;
  }
  // A finger still on the stick would otherwise keep the movement axes held while the stick is
  // being dragged about.
  stick_->Release();
  Engine::UI::Canvas* canvas = root_->RootCanvas();
  for (Engine::UI::Node* control : Movable()) {
    auto& editor = control->AddChild<MobileButtonPositionSetting>();
    editor.SetCanvas(canvas);
    editors_.push_back(&editor);
  }
}
