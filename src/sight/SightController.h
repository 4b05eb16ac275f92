#pragma once
// The battle HUD's crosshair. Its four arms stand at the drawn weapon's accuracy; it kicks outward
// on each shot, shrinks and fades out while the player aims, hides the arms while the player runs,
// and shows a short hit marker when the player's shot hurts someone (a red one for head shots).
// Reached through Instance() while the battle's sight lives. It draws on the presentation's HUD
// layer (laid out headless too) and follows the local player's weapon holder once bound.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Node.h"
#include "sight/Reticle.h"

class zn_GunManager;
namespace Engine {
class Presentation;
}

class SightController : public Engine::Component {
 public:
  float scaleLerp = 5;
  float onAimScale = 30;       // the sight's size while aiming, canvas units
  float onFireScaleRate = 0.1f;  // seconds, minimum time between two shot kicks
  float onFireScale = 50;      // the sight's size right after a shot
  ReticleMain mainReticle;
  ReticleAuxiliary hitReticle, criticalReticle;
  // Only hidden here; the kill notice of the HUD may show it (killReticle.Enable()).
  ReticleAuxiliary killReticle;
  ReticlePoint point;

  static SightController* Instance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The gun's calls, also reached through the holder's feedback once bound.
  void SetSize(float spreadParam) { mainReticle.SetSize(spreadParam); }
  void OnFire();
  void OnAim(bool aim) { _isAim = aim; }
  bool isAim() const { return _isAim; }
  // Also called, while the sight is enabled, for every zn_EventHandler::HitByLocalPlayer.
  void Hit(bool isHeadshot, bool isLastHit);
  void Show(bool isOn);
  // Follows the local player's weapon holder: shot kicks, the arms' distance and the aimed state.
  void Bind(zn_GunManager& holder);

  Engine::UI::Node& Root() { return *_rootSight; }
  glm::vec2 Size() const { return _rootSight->rect.sizeDelta; }
  float Opacity() const { return _rootSight->alpha; }

 private:
  void Build();

  bool NodesAlive() const;

  // The sight's own subtree when no presentation runs (component tests); else under the HUD layer.
  std::unique_ptr<Engine::UI::Node> detached_;
  const Engine::Presentation* presentation_ = nullptr;
  Engine::UI::Node* _holder = nullptr;    // the whole sight: rectangle plus markers
  Engine::UI::Node* _rootSight = nullptr; // the rectangle that kicks, shrinks and fades
  glm::vec2 _initSizeDelta{40.0f};
  double _lastTimeFire = -1e9;
  bool _isAim = false;
  Engine::Subscription death_;
  Engine::Subscription hits_;
  Engine::Subscription spawn_;
  Engine::SubscriptionBag holder_;
};
