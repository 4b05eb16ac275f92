/*
 * Builds the crosshair's nodes and drives them from gun feedback and match events. Awake builds
 * the tree before it starts the reticles, because they read the images that Build fills in. Event
 * handlers only set a size, a flag or a marker; Update then eases the rectangle toward its target
 * size and opacity. The nodes hang either under the presentation's HUD layer or in detached_, and
 * that decides what teardown may still touch.
 */
#include "sight/SightController.h"

#include <algorithm>

#include "catalogue/GameData.h"
#include "match/SceneInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "sight/SightLayout.h"
#include "weapons/zn_GunManager.h"

namespace {

using Engine::UI::Image;
using Engine::UI::Node;
using Engine::UI::RectTransform;

SceneInstance<SightController> g_sight("SightController");

Node& Layer(Node& parent, const char* name) {
  Node& node = parent.AddChild<Node>(name);
  node.rect = RectTransform::Stretch();
  return node;
}

Image& Piece(Node& parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
  Image& image = parent.AddChild<Image>("Side", color);
  image.rect = RectTransform::Fixed(anchor, position, size, pivot);
  // Keeps the pieces from catching pointer input.
  image.raycastTarget = false;
  return image;
}

// Four squares on the diagonals around the centre.
void BuildMarker(Node& parent, const char* name, ReticleAuxiliary& marker, const SightLayout& layout, glm::vec4 color) {
  Node& node = Layer(parent, name);
  const float d = layout.markerDistance;
  // A markerDistance of 10 puts the squares at (-10, 10), (10, 10), (-10, -10) and (10, -10) from
  // the centre.
  for (glm::vec2 corner : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    marker.sides.push_back(&Piece(node, glm::vec2(0.5f), glm::vec2(0.5f), corner * d, glm::vec2(layout.markerSize), color));
  }
  marker.entity = &node;
  marker.disableDelay = layout.disableDelay;
  marker.disableSpeed = layout.disableSpeed;
}

}  // namespace

SightController* SightController::Instance() { return g_sight.Get(); }

void SightController::Awake() {
  g_sight.Claim(*this);
  Build();
  mainReticle.OnStart(*this);
  hitReticle.OnStart(*this);
  criticalReticle.OnStart(*this);
  killReticle.OnStart(*this);
  point.Start(*this);
}

void SightController::Build() {
  const SightLayout& layout = SightLayout::Instance();
  Node* parent = nullptr;
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    presentation_ = presentation;
    parent = &presentation->Layer(Engine::UiLayer::Hud);
  } else {
    detached_ = std::make_unique<Node>("SightCanvas");
    parent = detached_.get();
  }
  _holder = &Layer(*parent, "Sight");
  _holder->blocksRaycasts = false;
  _rootSight = &_holder->AddChild<Node>("SightRect");
  _rootSight->rect = RectTransform::Fixed(glm::vec2(0.5f), glm::vec2(0.0f), layout.restSize);

  Node& arms = Layer(*_rootSight, "Main");
  const glm::vec2 tall = layout.armSize;
  // The side arms are the upright arm with its axes swapped: 2 by 8 becomes 8 by 2.
  const glm::vec2 wide{tall.y, tall.x};
  // The order must match the directions in ReticleMain::SetSize, which pairs them by index. Each
  // pivot is the arm's inner end, so an arm's offset is the gap between it and the rectangle's
  // edge.
  mainReticle.sides = {
      &Piece(arms, {0.5f, 1.0f}, {0.5f, 0.0f}, {}, tall, layout.armColor),  // top
      &Piece(arms, {0.5f, 0.0f}, {0.5f, 1.0f}, {}, tall, layout.armColor),  // bottom
      &Piece(arms, {0.0f, 0.5f}, {1.0f, 0.5f}, {}, wide, layout.armColor),  // left
      &Piece(arms, {1.0f, 0.5f}, {0.0f, 0.5f}, {}, wide, layout.armColor),  // right
  };
  mainReticle.entity = &arms;
  point.point = &Piece(*_rootSight, glm::vec2(0.5f), glm::vec2(0.5f), {}, glm::vec2(layout.pointSize), glm::vec4(1.0f));
  point.hitColour = layout.pointHitColor;

  // Markers stand outside the rectangle, so a hit shows while aiming (a faded sight) too.
  BuildMarker(*_holder, "Hit", hitReticle, layout, layout.hitColor);
  BuildMarker(*_holder, "Critical", criticalReticle, layout, layout.criticalColor);
  BuildMarker(*_holder, "Kill", killReticle, layout, layout.killColor);
}

// A world torn down after its presentation finds the sight's nodes gone with the canvas.
bool SightController::NodesAlive() const {
  // presentation_ is only compared, so one that is already gone is not touched.
  return detached_ || presentation_ == Engine::Presentation::Current();
}

void SightController::OnEnable() {
  // The size at this moment becomes the one Update returns to when the player is not aiming.
  _initSizeDelta = _rootSight->rect.sizeDelta;
  // No crosshair over the death camera; it comes back with the next body.
  death_ = zn_EventHandler::onLocalPlayerDeath().Subscribe([this] {
    // Without this, a player who died aiming would get the sight back shrunk and faded until the
    // next aim signal.
    _isAim = false;
    Show(false);
  });
  // The setting is read again at each spawn, so a change made meanwhile takes effect with the new
  // body.
  spawn_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] { Show(zn_GameData::InstanceOrDefaults().showCrosshair); });
  hits_ = zn_EventHandler::OnHitByLocalPlayer().Subscribe([this](bool head, bool killed) { Hit(head, killed); });
  Show(zn_GameData::InstanceOrDefaults().showCrosshair);
}

void SightController::OnDisable() {
  death_.Reset();
  spawn_.Reset();
  hits_.Reset();
  if (!NodesAlive()) return;
  hitReticle.SetActive(false);
  criticalReticle.SetActive(false);
  killReticle.SetActive(false);
}

void SightController::OnDestroy() {
  mainReticle.OnDestroy();
  holder_.Clear();
  // A detached tree is freed along with detached_; only nodes under the shared HUD layer need
  // destroying by hand.
  if (_holder && !detached_ && NodesAlive()) _holder->Destroy();
  _holder = _rootSight = nullptr;
  g_sight.Release(*this);
}

void SightController::Update() {
  const glm::vec2 target = _isAim ? glm::vec2(onAimScale) : _initSizeDelta;
  glm::vec2& size = _rootSight->rect.sizeDelta;
  // Covers a share of the remaining distance each frame: with scaleLerp 5 and a 0.02 s frame the
  // share is 0.1, so 50 heading for 40 becomes 49. The clamp keeps a long frame from overshooting.
  size += (target - size) * std::clamp(Engine::Time::UnscaledDeltaTime() * scaleLerp, 0.0f, 1.0f);
  const float alpha = _isAim ? 0.0f : 1.0f;
  // Uses scaled time, unlike the size: a 0.025 s frame closes 0.2 of the gap, taking the alpha
  // from 1 to 0.8 when aiming starts.
  _rootSight->alpha += (alpha - _rootSight->alpha) * std::clamp(Engine::Time::DeltaTime() * 8.0f, 0.0f, 1.0f);
}

void SightController::OnFire() {
  const double now = Engine::Time::GameTime();
  // Despite its name, _lastTimeFire holds the earliest time of the next kick: with a rate of 0.1,
  // a kick at 10.0 blocks others until 10.1. Shots in between are skipped, not queued.
  if (now < _lastTimeFire) return;
  _rootSight->rect.sizeDelta = glm::vec2(onFireScale);
  _lastTimeFire = now + onFireScaleRate;
}

void SightController::Hit(bool isHeadshot, bool isLastHit) {
  // A killing hit leaves here, with neither a marker nor a painted dot.
  if (!Enabled() || !gameObject().ActiveInHierarchy() || isLastHit) return;
  if (isHeadshot) {
    // Hides the body marker at once, so that it does not linger under the head-shot one.
    hitReticle.SetActive(false);
    criticalReticle.Enable();
    point.Paint({1.0f, 0.0f, 0.0f, 1.0f});
  } else {
    criticalReticle.SetActive(false);
    hitReticle.Enable();
    point.Paint(point.hitColour);
  }
}

// Switches the holder, markers included, whereas the aim fade touches only the rectangle.
void SightController::Show(bool isOn) { _holder->SetActive(isOn); }

void SightController::Bind(zn_GunManager& holder) {
  // Drops the previous holder's subscriptions first; binding the same one twice would otherwise
  // run each handler twice.
  holder_.Clear();
  holder_ += holder.feedback.SightFired.Subscribe([this] { OnFire(); });
  holder_ += holder.feedback.SightSize.Subscribe([this](float s) { SetSize(s); });
  holder_ += holder.feedback.SightAimed.Subscribe([this](bool aim) { OnAim(aim); });
}
