/*
 * Builds the pause menu once, hidden, and afterwards only shows and hides it. The back key and the
 * buttons lead to Open, Close and Leave, and these go through Pause, which stores the time scale
 * and cursor lock on the way in and restores them on the way out. Pause therefore has to be called
 * in pairs, which the open flag ensures. The sliders write to the game's options directly, so
 * there is no apply step.
 */
#include "game/InMatchMenu.h"

#include "controls/MouseLook.h"
#include "hudstyle/HudStyle.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "options/GameOptions.h"
#include "options/OptionsWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Controls.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

using namespace Engine::UI;
using HudStyle::AddLabel;
using Source::Scripts::Settings::GameOptions;
using Tavrin::Localization::LocalizationController;

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kTrack{0.08f, 0.09f, 0.11f, 0.95f};
constexpr float kRowHeight = 96.0f;
constexpr float kSensitivityMax = 10.0f;
// The panel holds the title and three rows; the options open below them and lengthen it.
constexpr float kPanelWidth = 600.0f;
// 130 + 3 * 96 = 418. The options start 120 + 288 = 408 below the top and are 400 long, so they
// end at 808, inside the longer panel's 820.
constexpr float kPanelHeight = 130.0f + 3 * kRowHeight;
constexpr float kPanelHeightWithOptions = 820.0f;

// `y` is measured from the parent's top edge and is negative going down. A button is 96 - 16 = 80
// high, which leaves a gap of 16 between rows.
Button& AddButton(Node& parent, const char* name, const char* key, float y) {
  auto& button = parent.AddChild<Button>(name, HudStyle::kButton);
  button.rect = RectTransform::Fixed({0.5f, 1.0f}, {0.0f, y}, {520.0f, kRowHeight - 16.0f}, {0.5f, 1.0f});
  AddLabel(button, RectTransform::Stretch(), 40).SetText(LocalizationController::Get(key));
  return button;
}

// A bar in the battle's colours: the accent fills it up to a round knob.
Slider& AddSlider(Node& parent, const char* key, float y, float min, float max, float value) {
  AddLabel(parent, RectTransform::Fixed({0.5f, 1.0f}, {0.0f, y}, {520.0f, 40.0f}, {0.5f, 1.0f}), 30)
      .SetText(LocalizationController::Get(key));
  auto& slider = parent.AddChild<Slider>(key);
  slider.rect = RectTransform::Fixed({0.5f, 1.0f}, {0.0f, y - 48.0f}, {500.0f, 28.0f}, {0.5f, 1.0f});
  slider.Background().color = kTrack;
  slider.Fill().color = HudStyle::kAccent;
  slider.Handle().color = HudStyle::kText;
  slider.Handle().sprite = DefaultSprites::Circle();
  slider.Handle().rect.sizeDelta.x = 40.0f;
  slider.SetRange(min, max);
  slider.SetValueWithoutNotify(value);
  return slider;
}

}  // namespace

// With no presentation nothing is built; the root stays null and Open does nothing.
void InMatchMenu::Awake() {
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    Build(presentation->Layer(Engine::UiLayer::Windows));
  }
}

void InMatchMenu::OnDestroy() {
  // Time scale and cursor lock outlive this component, so a menu destroyed while open must give
  // them back.
  if (open_) Pause(false);
  // The nodes are gone with the canvas when the presentation went first (the game shutting down).
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
}

void InMatchMenu::Build(Node& layer) {
  root_ = &layer.AddChild<Node>("InMatchMenu");
  root_->rect = RectTransform::Stretch();
  // The dim backdrop takes every press, so nothing under the menu reacts while it is open.
  auto& backdrop = root_->AddChild<Image>("Backdrop", kDim);
  backdrop.rect = RectTransform::Stretch();
  auto& panel = HudStyle::AddPanel(*root_, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}));
  panel_ = &panel;
  AddLabel(panel, RectTransform::Fixed({0.5f, 1.0f}, {0, -30}, {560, 70}, {0.5f, 1.0f}), 56)
      .SetText(LocalizationController::Get("ui.pause.title"));
  resume_ = &AddButton(panel, "Resume", "ui.pause.resume", -120.0f);
  options_ = &AddButton(panel, "Options", "ui.options", -120.0f - kRowHeight);
  leave_ = &AddButton(panel, "Leave", "ui.pause.leave", -120.0f - 2 * kRowHeight);
  // The subscriptions are kept in the buttons themselves, so they last as long as the button that
  // raises the event.
  resume_->subscriptions += resume_->onClick.Subscribe([this] { Close(); });
  options_->subscriptions += options_->onClick.Subscribe([this] { ShowOptions(!OptionsShown()); });
  leave_->subscriptions += leave_->onClick.Subscribe([this] { Leave(); });

  optionsPanel_ = &panel.AddChild<Node>("OptionsPanel");
  optionsPanel_->rect = RectTransform::Fixed({0.5f, 1.0f}, {0, -120.0f - 3 * kRowHeight}, {560, 400}, {0.5f, 1.0f});
  // The sensitivities keep the options window's floor: at 0 the view could not be turned at all.
  constexpr float kMinSensitivity = Source::Scripts::Settings::OptionsWindow::MinSensitivity;
  sensitivity_ = &AddSlider(*optionsPanel_, "ui.options.sensitivity", -10.0f, kMinSensitivity, kSensitivityMax,
                            GameOptions::XSensitivity());
  aimSensitivity_ = &AddSlider(*optionsPanel_, "ui.options.aimsensitivity", -130.0f, kMinSensitivity, kSensitivityMax,
                               GameOptions::AimSensitivity());
  volume_ = &AddSlider(*optionsPanel_, "ui.options.volume", -250.0f, 0.0f, 1.0f, GameOptions::Volume());
  sensitivity_->subscriptions += sensitivity_->onValueChanged.Subscribe(&GameOptions::SetSensitivity);
  aimSensitivity_->subscriptions += aimSensitivity_->onValueChanged.Subscribe(&GameOptions::SetAimSensitivity);
  volume_->subscriptions += volume_->onValueChanged.Subscribe(&GameOptions::SetVolume);
  // Sets the short panel to begin with; the whole menu is then hidden until the first Open.
  ShowOptions(false);
  root_->SetActive(false);
}

// Changes the panel's length together with the options' visibility, so the background always
// covers what is shown.
void InMatchMenu::ShowOptions(bool shown) {
  optionsPanel_->SetActive(shown);
  panel_->rect.sizeDelta = {kPanelWidth, shown ? kPanelHeightWithOptions : kPanelHeight};
}

bool InMatchMenu::OptionsShown() const { return optionsPanel_ && optionsPanel_->ActiveSelf(); }

void InMatchMenu::Update() {
  // Once the match is over the back key belongs to the end-of-battle panel.
  if (const zn_MatchTimeManager* clock = zn_MatchTimeManager::Instance(); clock && clock->IsFinished()) return;
  // A single press either closes or opens, decided by the state before it.
  if (Engine::Input::GetButtonDown("Back")) {
    if (open_) {
      Close();
    } else {
      Open();
    }
  }
}

void InMatchMenu::Open() {
  // A second Open must not reach Pause: it would store the stopped time scale of 0 as the one to
  // restore, and closing would leave the game frozen.
  if (open_ || !root_) return;
  open_ = true;
  // The options may have changed elsewhere since the menu was built.
  sensitivity_->SetValueWithoutNotify(GameOptions::XSensitivity());
  aimSensitivity_->SetValueWithoutNotify(GameOptions::AimSensitivity());
  volume_->SetValueWithoutNotify(GameOptions::Volume());
  ShowOptions(false);
  root_->SetActive(true);
  Pause(true);
}

void InMatchMenu::Close() {
  // Closing a menu that isn't open would restore a time scale and cursor lock from an earlier
  // pause, or the defaults.
  if (!open_) return;
  open_ = false;
  root_->SetActive(false);
  Pause(false);
}

void InMatchMenu::Leave() {
  // Closing comes first because the time scale is global: the menu scene would otherwise start
  // with time stopped. The leave event is raised before the scene change is requested.
  Close();
  zn_EventHandler::GameLeft().Raise();
  Engine::SceneManager::LoadScene(kLobbyScene);
}

// Pausing at a time scale of 0.5 stores 0.5 and sets 0; resuming sets 0.5 again, not 1. The cursor
// lock is kept the same way, so a cursor that was free before stays free.
void InMatchMenu::Pause(bool paused) {
  if (paused) {
    timeScaleBefore_ = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    cursorLockedBefore_ = Engine::InputSystem::Instance().CursorLocked();
    Engine::InputSystem::Instance().SetCursorLocked(false);
  } else {
    Engine::Time::SetTimeScale(timeScaleBefore_);
    Engine::InputSystem::Instance().SetCursorLocked(cursorLockedBefore_);
  }
  // The weapons freeze their step and the view stays where it was while the menu is open.
  const zn_GameManager* manager = zn_GameManager::Instance();
  Engine::GameObject* player = manager ? manager->LocalPlayer.Get() : nullptr;
  // Time and cursor are already handled here; without a local player only the weapons and the look
  // are left out.
  if (!player) return;
  // The gun manager may sit on a child of the player, while the look is sought on the player
  // object alone.
  if (auto* weapons = player->GetComponentInChildren<zn_GunManager>()) weapons->matchPaused = paused;
  if (auto* look = player->GetComponent<MouseLook>()) look->SetEnabled(!paused);
}

}  // namespace Korvex
