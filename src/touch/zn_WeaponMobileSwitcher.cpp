#include "touch/zn_WeaponMobileSwitcher.h"

#include "catalogue/WeaponData.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "touch/TouchButton.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace {
constexpr glm::vec4 kArrowColor{0.25f, 0.25f, 0.25f, 0.55f};
}

void zn_WeaponMobileSwitcher::Awake() {
  spawned_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] {
    const zn_GameManager* game = zn_GameManager::Instance();
    Engine::GameObject* player = game ? game->LocalPlayer.Get() : nullptr;
    if (auto* holder = player ? player->GetComponentInChildren<zn_GunManager>(true) : nullptr) Bind(*holder);
  });
}

void zn_WeaponMobileSwitcher::BuildIn(Engine::UI::Node& parent) {
  using Engine::UI::RectTransform;
  auto& previous = parent.AddChild<TouchButton>("SwitchPrevious", "<", kArrowColor);
  // Top right, clear of the match clock in the middle.
  previous.rect = RectTransform::Fixed({1.0f, 1.0f}, {-470.0f, -80.0f}, {90.0f, 90.0f});
  previous.onDown = [this](int) { ChangeWeapon(false); };
  auto& next = parent.AddChild<TouchButton>("SwitchNext", ">", kArrowColor);
  next.rect = RectTransform::Fixed({1.0f, 1.0f}, {-90.0f, -80.0f}, {90.0f, 90.0f});
  next.onDown = [this](int) { ChangeWeapon(true); };
  preview_ = &parent.AddChild<Engine::UI::Label>("WeaponPreview");
  preview_->rect = RectTransform::Fixed({1.0f, 1.0f}, {-280.0f, -80.0f}, {280.0f, 90.0f});
  preview_->style.fontSize = 28.0f;
  preview_->style.align = Engine::UI::TextAlign::Center;
  preview_->style.verticalAlign = Engine::UI::VerticalAlign::Middle;
}

void zn_WeaponMobileSwitcher::Bind(zn_GunManager& holder) {
  GunManager = holder;
  // Weapons drawn another way (keys, the wheel, a quick knife, the launcher) show here too.
  drawn_ = holder.feedback.WeaponStateChanged.Subscribe([this](const zn_Gun& gun) {
    if (GunManager && GunManager->CurrentGun == &gun) ShowWeapon(gun.GunID);
  });
  StopRoutine(waiting_);
  waiting_ = StartRoutine(ShowWhenReady());
}

Engine::Routine zn_WeaponMobileSwitcher::ShowWhenReady() {
  while (GunManager && !GunManager->Ready()) co_await Engine::NextFrame();
  if (zn_GunManager* holder = GunManager.Get()) {
    if (zn_Gun* gun = holder->CurrentGun.Get()) ShowWeapon(gun->GunID);
  }
}

void zn_WeaponMobileSwitcher::ChangeWeapon(bool forwa) {
  zn_GunManager* holder = GunManager.Get();
  // A holder put away with its fallen player takes no switch, as its keys stop with it; the
  // arrows would otherwise name a weapon the player does not come back with.
  if (!holder || !holder->gameObject().ActiveInHierarchy()) return;
  const int index = forwa ? holder->SwitchNext() : holder->SwitchPrevious();
  if (index < 0 || index >= static_cast<int>(holder->PlayerEquip.size())) return;
  if (zn_Gun* gun = holder->PlayerEquip[static_cast<std::size_t>(index)].Get()) ShowWeapon(gun->GunID);
}

// Raised on every shot too: the name is looked up only when the weapon changes.
void zn_WeaponMobileSwitcher::ShowWeapon(int gunId) {
  if (gunId == shownId_) return;
  shownId_ = gunId;
  const zn_GunInfo& info = WeaponData::GetWeapon(gunId);
  PreviewImage = info.flatIcon;
  if (preview_) preview_->SetText(Tavrin::Localization::LocalizationController::Get(info.Name));
}
