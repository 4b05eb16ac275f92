#pragma once
// The view recoil pivot of the camera rig: while the drawn weapon fires it tilts the pivot toward
// the weapon's recoil (a blend, a sequence of curve keys, or in manual mode an offset of the look
// that is folded into the view when firing stops), and eases it back to where it started
// afterwards.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "weapons/WeaponPresets.h"

class MouseLook;
class zn_GunManager;
class zn_Gun;

class zn_Recoil : public Engine::Component {
 public:
  float MaxRecoil = 5;
  float Recoil = 0;       // degrees
  float RecoilSpeed = 2;  // the speed of the way back, 1/s
  bool wasFiring = false;
  float lerpRecoil = 0;
  // The pivot turned. When unset at start, one named "Recoil" is put between this object and its
  // parent; the player's rig hands over its own.
  Engine::Ref<Engine::GameObject> m_Transform;
  Engine::Vector3 RecoilRot{0.0f};  // the pivot's starting local rotation, degrees
  Engine::Ref<zn_GunManager> GunManager;
  Engine::Ref<MouseLook> fpController;

  void Start() override;
  void Update() override;
  // Recoil = clamp(Recoil + amount, 0, MaxRecoil), and the speed of the way back.
  void SetRecoil(float amount, float speed);
  bool CurveRunning() const { return curve_.IsRunning(); }
  int CurveIndex() const { return _curveIndex; }

 private:
  void CopyPreset(const RecoilPresent& preset, bool withCurve);
  Engine::Routine CurveSteps();
  Engine::Transform& Pivot() { return m_Transform->transform(); }

  float _horizontalRecoil = 0, _verticalRecoil = 0, _recoilSpeed = 0;
  std::vector<CurveKey> _recoilCurve;
  bool _automaticallyComeBack = true, _isCurve = false;
  int _curveIndex = 0;
  Engine::Ref<const zn_Gun> copiedFrom_;
  Engine::RoutineHandle curve_;
  Engine::Subscription kicked_;  // the holder's kicks (zn_Gun::Kick)
};
