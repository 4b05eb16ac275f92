/*
 * Keeps a fixed pool of arrows, each tied to one heard source for a limited time. Hear filters a
 * noise, takes a slot and restarts its time; LateUpdate counts the time down, turns the live
 * arrows with the camera and hides those that run out. A slot is active purely by its timeLeft, so
 * code that frees one must hide its arrow as well. Without a Presentation the marks are still
 * kept, just not drawn.
 */
#include "battleviews/FireDirectionMarker.h"

#include <algorithm>
#include <cmath>

#include "battleviews/IndicatorsController.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerMaths.h"
#include "battleviews/MarkerShapes.h"
#include "match/zn_GameManager.h"
#include "options/GameOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/ui/Canvas.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {

// The player's view camera, or null while another camera (the death camera) renders.
const Engine::Render::Camera* ViewCamera() {
  const zn_GameManager* manager = zn_GameManager::Instance();
  const Engine::Render::Camera* camera = manager ? manager->CameraRendered.Get() : nullptr;
  return camera && camera->gameObject().CompareTag(IndicatorsController::kMainCameraTag) ? camera : nullptr;
}

// The remainder lies between −180 and 180, so directions on either side of north count as close:
// 355 and 10 differ by 15, not 345.
float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

}  // namespace

void FireDirectionMarker::Awake() {
  noises_ = zn_EventHandler::NoiseMade().Subscribe([this](const Engine::Vector3& at, NoiseKind kind) { Hear(at, kind); });
  // The end title and the summary own the screen: arrows would only show through them, and the
  // shots still heard after the end point at nothing the player can act on.
  roundEnd_ = zn_EventHandler::OnRoundEnd().Subscribe([this] {
    // The noise subscription stays on, so this flag is what keeps later noises from lighting
    // arrows again.
    over_ = true;
    ClearAll();
  });
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  root_ = &presentation->Layer(Engine::UiLayer::Hud).AddChild<Node>("FireDirection");
  root_->rect = RectTransform::Stretch();
  const MarkerLook& look = MarkerLook::Instance();
  for (Mark& mark : marks_) {
    mark.arrow = &root_->AddChild<ArrowShape>("Arrow");
    mark.arrow->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, look.fireMarkerSize);
    mark.arrow->notch = 0.5f;
    mark.arrow->SetActive(false);
  }
}

void FireDirectionMarker::OnDestroy() {
  // The node hangs under the Presentation's layer, so it is destroyed only while a Presentation
  // exists.
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
  for (Mark& mark : marks_) mark.arrow = nullptr;
}

void FireDirectionMarker::ClearAll() {
  for (Mark& mark : marks_) {
    mark.timeLeft = 0.0f;
    if (mark.arrow) mark.arrow->SetActive(false);
  }
}

void FireDirectionMarker::Hear(const Engine::Vector3& at, NoiseKind kind) {
  if (over_ || !Settings::GameOptions::IsFireDirectionMarker()) return;
  const Engine::Render::Camera* camera = ViewCamera();
  // With no view camera there is no direction to measure from, so the noise is dropped, not kept
  // for later.
  if (!camera) return;
  const MarkerLook& look = MarkerLook::Instance();
  const Engine::Render::CameraParams view = camera->Params();
  const Engine::Vector3 offset = at - view.position;
  if (glm::dot(offset, offset) > look.hearingDistance * look.hearingDistance) return;
  // The in-view test needs a canvas size even when nothing is drawn, hence the fallback.
  const Engine::Vector2 canvas = root_ && root_->RootCanvas() ? root_->RootCanvas()->Size() : Engine::Vector2(1920.0f, 1080.0f);
  if (PlaceOnCanvas(view, canvas, at).onScreen) return;
  const float bearing = BearingFromCamera(view, at);
  // The slot may still hold another source, so everything but its arrow is overwritten below.
  Mark& mark = SlotFor(kind, bearing);
  mark.source = at;
  mark.kind = kind;
  mark.bearing = bearing;
  mark.timeLeft = look.fireMarkerSeconds;
  if (mark.arrow) {
    mark.arrow->color = kind == NoiseKind::Blast ? look.blastMarkerColor : look.shotMarkerColor;
    mark.arrow->SetActive(true);
  }
  Place(mark);
}

// Free marks stand at zero or below, so a single search for the least timeLeft finds them before
// any live one. With all eight live, one with 0.4 s left gives way before one with 2 s.
FireDirectionMarker::Mark& FireDirectionMarker::SlotFor(NoiseKind kind, float bearing) {
  for (Mark& mark : marks_) {
    if (mark.Active() && mark.kind == kind && AngleBetween(mark.bearing, bearing) < kMergeDegrees) return mark;
  }
  // A free slot, else the arrow closest to leaving.
  return *std::min_element(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.timeLeft < b.timeLeft; });
}

void FireDirectionMarker::Place(Mark& mark) {
  if (!mark.arrow) return;
  const MarkerLook& look = MarkerLook::Instance();
  const float radians = glm::radians(mark.bearing);
  // The bearing runs clockwise from the view's direction, so sine gives x and cosine y: 0 degrees
  // lands at (0, radius), 90 at (radius, 0).
  mark.arrow->rect.anchoredPosition = Engine::Vector2(std::sin(radians), std::cos(radians)) * look.fireMarkerRadius;
  mark.arrow->angle = mark.bearing;
  // Fully opaque until kFadeSeconds remain, then fading evenly: 0.25 s left gives 0.5.
  mark.arrow->alpha = std::clamp(mark.timeLeft / kFadeSeconds, 0.0f, 1.0f);
}

void FireDirectionMarker::LateUpdate() {
  const float dt = Engine::Time::DeltaTime();
  // While another camera renders, the arrows keep their last bearing but their time still runs.
  const Engine::Render::Camera* camera = ViewCamera();
  for (Mark& mark : marks_) {
    if (!mark.Active()) continue;
    mark.timeLeft -= dt;
    // Checked again after the subtraction, so an arrow is hidden in the very frame its time ends.
    if (!mark.Active()) {
      if (mark.arrow) mark.arrow->SetActive(false);
      continue;
    }
    // The arrow keeps pointing at the source while the player turns.
    if (camera) mark.bearing = BearingFromCamera(camera->Params(), mark.source);
    Place(mark);
  }
}

std::size_t FireDirectionMarker::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(marks_.begin(), marks_.end(), [](const Mark& m) { return m.Active(); }));
}

}  // namespace Source::Scripts::UI
