#include "weaponfeel/CameraEffect.h"

#include "controls/MouseLook.h"
#include "match/zn_EventHandler.h"
#include "weaponfeel/RecoilEffect.h"
#include "weapons/zn_Gun.h"

void CameraEffect::StartEffect(zn_Gun& weapon) {
  Weapon = weapon;
  IsActive = true;
}

void CameraEffectsController::Init(MouseLook& firstPersonLook) {
  look_ = firstPersonLook;
  for (const auto& effect : _effects) {
    if (effect) effect->Init(*this);
  }
}

// After the look's own step, so the effects read this frame's look input; what they add turns
// the view from the next step on.
void CameraEffectsController::LateUpdate() {
  MouseLook* look = look_.Get();
  if (!look) return;
  TransformValues values;
  for (const auto& effect : _effects) {
    if (effect && effect->IsActive) effect->UpdateEffect(values);
  }
  look->AddRotation(values.rotation);
}

void CameraEffectsTrigger::Start() {
  fired_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun& weapon) {
    if (CameraEffectsController* effects = controller.Get()) effects->StartEffect<RecoilEffect>(weapon);
  });
}

MouseLook* CameraEffectsController::Look() const { return look_.Get(); }
