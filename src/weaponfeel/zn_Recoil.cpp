/*
 * Tilts a pivot, or offsets the look, while the drawn weapon fires, and undoes or folds in the
 * result afterwards. Start settles the pivot, records its rest rotation and subscribes to the
 * manager's kicks, which reach SetRecoil. Update copies the weapon's preset each frame and picks
 * the mode from it: the CurveSteps routine, a direct blend, or the manual look offset fed by
 * Recoil.
 */
#include "weaponfeel/zn_Recoil.h"

#include <algorithm>

#include "controls/MouseLook.h"
#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace {

// Euler degrees folded into (−180, 180], so a pivot tilted up reads negative.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

Engine::Quaternion PitchYaw(float pitch, float yaw) { return Engine::Euler(pitch, yaw, 0.0f); }

}  // namespace

void zn_Recoil::Start() {
  if (!m_Transform) {
    Engine::Transform& self = transform();
    // The new pivot takes over this object's local pose and the object is reset to zero beneath
    // it, so its place in the world stays the same.
    Engine::GameObject& pivot = Engine::GameObject::Create("Recoil", self.Parent());
    pivot.transform().SetLocalPosition(self.LocalPosition());
    pivot.transform().SetLocalRotation(self.LocalRotation());
    self.SetParent(&pivot.transform(), false);
    self.SetLocalPosition(Engine::Vec3::Zero);
    self.SetLocalRotation(Engine::Identity());
    m_Transform = pivot;
  }
  // Read after the pivot is settled, since this is the rotation Update eases back to.
  RecoilRot = Pivot().LocalEulerAngles();
  if (!GunManager) GunManager = gameObject().GetComponentInChildren<zn_GunManager>(true);
  if (!fpController) fpController = transform().Root().gameObject().GetComponent<MouseLook>();
  if (zn_GunManager* manager = GunManager.Get()) {
    kicked_ = manager->feedback.Kicked.Subscribe([this](float amount, float speed) { SetRecoil(amount, speed); });
  }
}

void zn_Recoil::SetRecoil(float amount, float speed) {
  Recoil = std::clamp(Recoil + amount, 0.0f, MaxRecoil);
  RecoilSpeed = speed;
}

void zn_Recoil::CopyPreset(const RecoilPresent& preset, bool withCurve) {
  _verticalRecoil = preset.verticalRecoil;
  _horizontalRecoil = preset.horizontalRecoil;
  _recoilSpeed = preset.recoilSpeed;
  if (withCurve) _recoilCurve = preset.recoilCurve;
  _automaticallyComeBack = preset.automaticallyComeBack;
  _isCurve = preset.isCurve;
}

void zn_Recoil::Update() {
  const zn_GunManager* manager = GunManager.Get();
  if (!manager || !m_Transform) return;
  const float dt = Engine::Time::DeltaTime();
  if (const zn_Gun* gun = manager->CurrentGun.Get()) {
    // Every weapon carries a recoil preset (its own, or the defaults of a broken asset). The curve's
    // keys are copied only when the drawn weapon changes, so a frame allocates nothing.
    CopyPreset(gun->presets.recoil, copiedFrom_ != gun);
    copiedFrom_ = gun;
    if (gun->isFiring) {
      if (_automaticallyComeBack && _isCurve) {
        // Started only when not already running, so the sequence goes on across frames of one
        // burst.
        if (!curve_.IsRunning() && !_recoilCurve.empty()) curve_ = StartRoutine(CurveSteps());
      } else if (_automaticallyComeBack) {
        Pivot().SetLocalRotation(
            Engine::Slerp(Pivot().LocalRotation(), PitchYaw(-_verticalRecoil, _horizontalRecoil), dt * _recoilSpeed));
      } else {
        // The clamp keeps a long frame from overshooting Recoil. From 1 toward 3 at speed 2, a
        // frame of 0.1 s gives 1.4.
        lerpRecoil += (Recoil - lerpRecoil) * std::clamp(dt * RecoilSpeed, 0.0f, 1.0f);
        if (MouseLook* look = fpController.Get()) look->SetVerticalOffset(-lerpRecoil);
      }
      wasFiring = true;
      return;
    }
    StopRoutine(curve_);
    // The next burst begins at the first key again.
    _curveIndex = 0;
    if (!_automaticallyComeBack) {
      // wasFiring limits the folding to once per burst.
      if (wasFiring) {
        Recoil = lerpRecoil = 0;
        if (MouseLook* look = fpController.Get()) look->CombineVerticalOffset();
        wasFiring = false;
      }
      return;
    }
  }
  Pivot().SetLocalRotation(Engine::Slerp(Pivot().LocalRotation(), Engine::Euler(RecoilRot), dt * RecoilSpeed));
  // Overwrites Recoil with the pivot's present pitch, which the next SetRecoil adds to; 358
  // degrees reads as -2.
  Recoil = Signed(Pivot().LocalEulerAngles().x);
}

// _recoilSpeed is both the blend per frame and the seconds between keys: at 0.1 each frame closes
// a tenth of the gap, and the key advances once more than 0.1 s have passed. A key's value is the
// upward pitch and its time the yaw. The last key is held until Update stops the routine.
Engine::Routine zn_Recoil::CurveSteps() {
  double nextStep = Engine::Time::GameTime() + _recoilSpeed;
  while (true) {
    co_await Engine::EndOfFrame();
    if (!m_Transform || _recoilCurve.empty()) co_return;
    const CurveKey& key = _recoilCurve[static_cast<std::size_t>(_curveIndex)];
    // The blend is the preset's speed itself, not scaled by frame time.
    Pivot().SetLocalRotation(Engine::Slerp(Pivot().LocalRotation(), PitchYaw(-key.value, key.time), _recoilSpeed));
    const double now = Engine::Time::GameTime();
    if (now > nextStep) {
      _curveIndex = std::min(_curveIndex + 1, static_cast<int>(_recoilCurve.size()) - 1);
      nextStep = now + _recoilSpeed;
    }
  }
}
