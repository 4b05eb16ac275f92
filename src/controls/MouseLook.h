#pragma once
// The player's look: each frame it takes the sensitivities in force (the aim sensitivity while the
// weapon aims), reads the look input (the touch pad on phones, the mouse or right stick
// elsewhere), lets the aim assistance correct it, turns the body by the yaw and the head by the
// pitch (clamped, optionally smoothed), and adds the recoil offset and the camera effects' rotation
// of this frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class zn_LookAssist;
class zn_GunManager;

class MouseLook : public Engine::Component {
 public:
  // The in-match menu's look settings, copied into every look each frame.
  struct MenuSettings {
    bool invertHorizontal = false;
    bool invertVertical = false;
  };
  static MenuSettings& Menu();

  float XSensitivity = 2.0f;
  float YSensitivity = 1.4f;
  bool InvertHorizontal = false;
  bool InvertVertical = false;
  Engine::Ref<zn_LookAssist> PlayerAutoAim;
  Engine::Ref<zn_GunManager> WeaponHolder;  // the sensitivities follow its current weapon's aim
  Engine::Ref<Engine::GameObject> Head;  // turned by the pitch
  float verticalLimit = 85.0f;           // degrees
  float smoothing = 0.0f;                // 1/s; 0 turns at once
  // The look input of this frame in degrees: (pitch, yaw, 0).
  Engine::Vector3 InputValue{0.0f};

  void Start() override;
  void Update() override;

  void CalculateSensitivity();
  Engine::Vector3 GetInput() const;

  // The recoil's kick, degrees (negative looks up), on top of the view until folded in.
  void SetVerticalOffset(float angle) { verticalOffset_ = angle; }
  void CombineVerticalOffset();
  // Turns the view by `rotation` (camera effects: a shot's kick and its way back), pitch on the
  // head and yaw on the body, as if the player had looked that far.
  void AddRotation(const Engine::Quaternion& rotation);

  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }  // degrees, positive looks down
  void SetYaw(float degrees);

 private:
  void Apply();

  float targetYaw_ = 0.0f, targetPitch_ = 0.0f;
  float yaw_ = 0.0f, pitch_ = 0.0f;
  float verticalOffset_ = 0.0f;
};
