/*
 * Wires the recoil and shake components onto a player's rig and links them to its look control and
 * gun manager. Components already present are reused, while the effect list is replaced.
 */
#include "weaponfeel/WeaponFeel.h"

#include <memory>

#include "controls/MouseLook.h"
#include "controls/PlayerFactory.h"
#include "platform/render/Components.h"
#include "weaponfeel/CameraEffect.h"
#include "weaponfeel/CameraShaker.h"
#include "weaponfeel/HandsShaker.h"
#include "weaponfeel/RecoilEffect.h"
#include "weaponfeel/zn_Recoil.h"
#include "weapons/zn_GunManager.h"

void WeaponFeel::Attach(const PlayerRig& rig) {
  Engine::GameObject* root = rig.root.Get();
  Engine::Render::Camera* camera = rig.playerCamera.Get();
  Engine::GameObject* holder = rig.weaponHolder.Get();
  // Checked before anything is added, so a rig lacking one of these is left untouched.
  if (!root || !camera || !holder) return;
  MouseLook* look = root->GetComponent<MouseLook>();

  auto& effects = root->GetOrAddComponent<CameraEffectsController>();
  effects._effects = {std::make_shared<RecoilEffect>()};
  if (look) effects.Init(*look);
  root->GetOrAddComponent<CameraEffectsTrigger>().controller = effects;

  Engine::GameObject& eye = camera->gameObject();
  auto& recoil = eye.GetOrAddComponent<zn_Recoil>();
  recoil.m_Transform = rig.recoilPivot;
  recoil.GunManager = holder->GetComponent<zn_GunManager>();
  // May be null: zn_Recoil::Start then looks for a MouseLook on the topmost object itself.
  recoil.fpController = look;
  eye.GetOrAddComponent<CameraShaker>();

  auto& shaker = holder->GetOrAddComponent<HandsShaker>();
  holder->GetOrAddComponent<HandsShakeTrigger>()._shaker = shaker;
}
