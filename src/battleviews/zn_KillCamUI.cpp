/*
 * Builds the death panel under the HUD layer once, then follows zn_UIReferences' kill camera state
 * by polling it in Update. When the state switches on, Show turns the killer's name and weapon id
 * into strings through TextsFor and writes them to the labels; when it switches off, Hide
 * deactivates the panel. The strings come from static functions that need no panel, while shown_
 * remembers which side of the switch was handled last, even when no presentation existed to build
 * nodes in.
 */
#include "battleviews/zn_KillCamUI.h"

#include <cmath>

#include "battleviews/MarkedBot.h"
#include "damage/zn_PlayerHealthManager.h"
#include "hudstyle/HudStyle.h"
#include "localization/LocalizationController.h"
#include "match/zn_GameManager.h"
#include "match/zn_UIReferences.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/unicode/Unicode.h"

namespace {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

constexpr std::string_view kDeadMark = "(die)";

// The whole part of the killer's health, or "0" when nobody of that name takes part.
std::string KillerHealth(const std::string& name) {
  // Each link may be missing: the manager, a record under this name, its body, or a health
  // component on that body. A gap anywhere leaves health at 0. The player's component is tried
  // first, and a bot is read through IMarkedBot.
  const zn_GameManager* manager = zn_GameManager::Instance();
  const KorvexPlayerPtr record = manager ? manager->GetKorvexPlayer(name) : nullptr;
  const Engine::GameObject* body = record ? record->Actor.Get() : nullptr;
  float health = 0.0f;
  if (body) {
    if (const auto* player = body->GetComponent<zn_PlayerHealthManager>()) {
      health = player->health;
    } else if (const auto* bot = body->GetComponent<Source::Scripts::UI::IMarkedBot>()) {
      health = bot->Health();
    }
  }
  // Clamped before the cut, so 37.9 reads "37", 0.6 reads "0" and -5 reads "0" too.
  return std::to_string(static_cast<int>(std::trunc(std::max(0.0f, health))));
}

}  // namespace

std::string zn_KillCamUI::CleanName(const std::string& name) {
  std::string clean = name;
  // "Bob (die)" loses its last "(die)" and becomes "Bob ", and the loop below then trims the space
  // to give "Bob". A name without the mark loses only its trailing spaces.
  if (const auto at = clean.rfind(kDeadMark); at != std::string::npos) clean.erase(at, kDeadMark.size());
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  return clean;
}

zn_KillCamUI::Texts zn_KillCamUI::TextsFor(const std::string& killer, int gunID) {
  // The cleaned name is also the key for the health lookup, so a killer reported with the dead
  // mark is looked up under the plain name.
  const std::string name = CleanName(killer);
  Source::Scripts::UI::KillWeapon gun = Source::Scripts::UI::KillWeaponOf(gunID);
  std::string gunName = Engine::Unicode::ToUpper(gun.name);
  // The braces evaluate left to right, and gunName was made from gun.name above, so gun can be
  // moved out last.
  return {LocalizationController::Get(KILLED_BY) + " " + name, name, std::move(gunName), KillerHealth(name), std::move(gun)};
}

void zn_KillCamUI::Awake() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  // Without a presentation no node is made and root_ stays null, which Show, Hide and OnDestroy
  // check before touching the panel.
  if (!presentation) return;
  using Korvex::HudStyle::AddLabel;
  auto& panel = Korvex::HudStyle::AddPanel(presentation->Layer(Engine::UiLayer::Hud), "KillCam",
                                           RectTransform::Fixed({0.5f, 0.0f}, {0, 150}, {760, 200}, {0.5f, 0.0f}));
  root_ = &panel;
  killerNameText_ = &AddLabel(panel, RectTransform::Fixed({0.5f, 1.0f}, {0, -14}, {720, 56}, {0.5f, 1.0f}), 44);
  killerNameText_->style.bold = true;
  // The picture at the panel's left with the name beside it, the killer's health at the right.
  gunImage_ = &panel.AddChild<Node>("GunImage");
  gunImage_->rect = RectTransform::Fixed({0.0f, 0.0f}, {24, 60}, {150, 64}, {0.0f, 0.0f});
  gunImage_->blocksRaycasts = false;
  gunNameText_ = &AddLabel(panel, RectTransform::Fixed({0.0f, 0.0f}, {186, 70}, {340, 44}, {0.0f, 0.0f}), 32, TextAlign::Left);
  gunNameText_->style.color = Korvex::HudStyle::kAccent;
  killerHealthText_ = &AddLabel(panel, RectTransform::Fixed({1.0f, 0.0f}, {-30, 70}, {200, 44}, {1.0f, 0.0f}), 32, TextAlign::Right);
  spectatingText_ = &AddLabel(panel, RectTransform::Fixed({0.5f, 0.0f}, {0, 16}, {720, 40}, {0.5f, 0.0f}), 26);
  spectatingText_->style.color = Korvex::HudStyle::kDimText;
  root_->SetActive(false);
}

void zn_KillCamUI::OnDestroy() {
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
}

void zn_KillCamUI::Update() {
  const zn_UIReferences* hub = zn_UIReferences::Instance();
  if (!hub) return;
  const auto& state = hub->KillCamState();
  // Acts on the change alone, so the texts, the killer's health among them, are taken once when
  // the camera switches on and stay as they were until it switches off.
  if (state.active && !shown_) Show(state.killer, state.gunID);
  if (!state.active && shown_) Hide();
}

void zn_KillCamUI::Show(const std::string& killer, int gunID) {
  // Set before the root_ check; otherwise Update would call Show again every frame when there is
  // no panel.
  shown_ = true;
  if (!root_) return;
  const Texts texts = TextsFor(killer, gunID);
  killerNameText_->SetText(texts.killerName);
  spectatingText_->SetText(LocalizationController::Get("ui.killcam.spectating") + ": " + texts.spectating);
  gunNameText_->SetText(texts.gunName);
  Source::Scripts::UI::ShowKillWeapon(*gunImage_, texts.gun);
  killerHealthText_->SetText("\xE2\x9C\x9A " + texts.killerHealth);  // U+271A, a health cross
  root_->SetActive(true);
}

void zn_KillCamUI::Hide() {
  shown_ = false;
  if (root_) root_->SetActive(false);
}
