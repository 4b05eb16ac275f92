#include "game/WeaponHud.h"

#include <string>

#include "hudstyle/HudStyle.h"
#include "localization/LocalizationController.h"
#include "match/zn_GameManager.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "weapons/WeaponViewModel.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

using namespace Engine::UI;
using HudStyle::AddLabel;
using Tavrin::Localization::LocalizationController;

const glm::vec4 kScopeDark{0.02f, 0.02f, 0.03f, 1.0f};
const glm::vec4 kReticle{0.05f, 0.05f, 0.05f, 0.95f};
// Half the side of the scope's clear square, canvas units; the reference canvas is 1080 high.
constexpr float kScopeHalf = 470.0f;

Image& AddBlock(Node& parent, const char* name, RectTransform rect, glm::vec4 color) {
  auto& image = parent.AddChild<Image>(name, color);
  image.rect = rect;
  image.raycastTarget = false;
  return image;
}

// A dark surround with a clear square in the middle, a fine cross and a centre dot.
Node& BuildScope(Node& root) {
  auto& scope = root.AddChild<Node>("Scope");
  scope.rect = RectTransform::Stretch();
  RectTransform left = RectTransform::Stretch();
  left.anchorMax = {0.5f, 1.0f};
  left.sizeDelta = {-kScopeHalf, 0.0f};
  left.pivot = {0.0f, 0.5f};
  AddBlock(scope, "Left", left, kScopeDark);
  RectTransform right = left;
  right.anchorMin = {0.5f, 0.0f};
  right.anchorMax = {1.0f, 1.0f};
  right.pivot = {1.0f, 0.5f};
  AddBlock(scope, "Right", right, kScopeDark);
  for (float side : {-1.0f, 1.0f}) {
    // Top and bottom edges of the clear square, where a wider screen would show past it.
    AddBlock(scope, "Edge", RectTransform::Fixed({0.5f, 0.5f}, {0.0f, side * (kScopeHalf + 300.0f)}, {2 * kScopeHalf, 600.0f}),
             kScopeDark);
  }
  AddBlock(scope, "CrossH", RectTransform::Fixed({0.5f, 0.5f}, {0.0f, 0.0f}, {2 * kScopeHalf, 3.0f}), kReticle);
  AddBlock(scope, "CrossV", RectTransform::Fixed({0.5f, 0.5f}, {0.0f, 0.0f}, {3.0f, 2 * kScopeHalf}), kReticle);
  AddBlock(scope, "Dot", RectTransform::Fixed({0.5f, 0.5f}, {0.0f, 0.0f}, {9.0f, 9.0f}), {0.9f, 0.1f, 0.1f, 1.0f});
  scope.SetActive(false);
  return scope;
}

}  // namespace

void WeaponHud::Awake() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  Build(presentation->Layer(Engine::UiLayer::Hud));
  beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { Refresh(); });
}

void WeaponHud::OnDestroy() {
  // When the presentation went first (the game shutting down), so did the nodes.
  if (root_ && beforeLayout_.Active()) root_->Destroy();
  beforeLayout_.Reset();
  counts_.Reset();
  fireModeChanged_.Reset();
  root_ = nullptr;
}

void WeaponHud::Build(Node& layer) {
  root_ = &layer.AddChild<Node>("WeaponHud");
  root_->rect = RectTransform::Stretch();
  scope_ = &BuildScope(*root_);
  // On a phone the lower right belongs to the touch buttons: the panel sits under the weapon arrows.
  const RectTransform place = Engine::Device::IsMobilePlatform()
                                  ? RectTransform::Fixed({1.0f, 1.0f}, {-40, -150}, {380, 140}, {1.0f, 1.0f})
                                  : RectTransform::Fixed({1.0f, 0.0f}, {-40, 40}, {380, 140}, {1.0f, 0.0f});
  panel_ = &HudStyle::AddPanel(*root_, "Ammo", place);
  fireMode_ = &AddLabel(*panel_, RectTransform::Fixed({0.0f, 1.0f}, {24, -26}, {330, 36}, {0.0f, 0.5f}), 26, TextAlign::Left);
  fireMode_->style.color = HudStyle::kAccent;
  magazine_ = &AddLabel(*panel_, RectTransform::Fixed({0.0f, 0.0f}, {24, 50}, {190, 80}, {0.0f, 0.5f}), 76, TextAlign::Right);
  magazine_->style.bold = true;
  reserve_ = &AddLabel(*panel_, RectTransform::Fixed({0.0f, 0.0f}, {226, 42}, {140, 50}, {0.0f, 0.5f}), 38, TextAlign::Left);
  reserve_->style.color = HudStyle::kDimText;
  hint_ = &AddLabel(*root_, RectTransform::Fixed({0.5f, 0.5f}, {0, -150}, {700, 50}), 36);
  hint_->style.color = HudStyle::kWarning;
  panel_->SetActive(false);
}

void WeaponHud::Follow(zn_GunManager& holder) {
  holder_ = holder;
  counts_ = holder.feedback.WeaponStateChanged.Subscribe([this](const zn_Gun& gun) { ShowCounts(gun); });
  fireModeChanged_ = holder.feedback.FireTypeText.Subscribe([this](std::string_view key) { ShowFireMode(key); });
  if (const zn_Gun* gun = holder.CurrentGun.Get()) {
    ShowCounts(*gun);
    ShowFireMode(gun->FireTypeKey());
  }
}

void WeaponHud::ShowCounts(const zn_Gun& gun) {
  // Only the drawn weapon's counts; a quick knife or grenade reports its own while it is out.
  const bool melee = gun.Info.Type == GunType::Knife;
  counted_ = true;
  magazine_->SetText(melee ? "" : std::to_string(gun.bulletsLeft()));
  reserve_->SetText(melee ? "" : "/ " + std::to_string(gun.numberOfClips()));
  magazine_->style.color = !melee && gun.bulletsLeft() <= 0 ? HudStyle::kWarning : HudStyle::kText;
}

void WeaponHud::ShowHint(const zn_Gun* gun) {
  // The reload starts without a count change, so the hint follows the gun's state each frame.
  const char* key = nullptr;
  if (gun && gun->isReloading) {
    key = "ui.hud.reload";
  } else if (gun && gun->Info.Type != GunType::Knife && gun->bulletsLeft() <= 0 && gun->numberOfClips() <= 0) {
    key = "ui.hud.noammo";
  }
  if (key == hintKey_) return;
  hintKey_ = key;
  hint_->SetText(key ? LocalizationController::Get(key) : "");
}

void WeaponHud::ShowFireMode(std::string_view key) {
  // Keys are looked up; the placeholder of weapons without a fire mode shows as it is.
  fireMode_->SetText(key.starts_with("ui.") ? LocalizationController::Get(key) : std::string(key));
}

void WeaponHud::Refresh() {
  if (!root_) return;
  if (!holder_) {
    counts_.Reset();
    fireModeChanged_.Reset();
    counted_ = false;
    panel_->SetActive(false);
    scope_->SetActive(false);
    ShowHint(nullptr);
    const zn_GameManager* manager = zn_GameManager::Instance();
    Engine::GameObject* player = manager ? manager->LocalPlayer.Get() : nullptr;
    if (auto* holder = player ? player->GetComponentInChildren<zn_GunManager>() : nullptr) Follow(*holder);
    return;
  }
  // A dead player's weapons are hidden with the body's first-person parts: so is their panel.
  const bool armed = holder_->gameObject().ActiveInHierarchy();
  const zn_Gun* gun = armed ? holder_->CurrentGun.Get() : nullptr;
  panel_->SetActive(armed && counted_);
  scope_->SetActive(gun && ScopeUp(*gun));
  ShowHint(gun);
}

bool WeaponHud::ScopeShown() const { return scope_ && scope_->ActiveSelf(); }
bool WeaponHud::PanelShown() const { return panel_ && panel_->ActiveSelf(); }

}  // namespace Korvex
