/*
 * Owns the markers and the per-bot marker sets, and drives them from LateUpdate(): place each
 * marker with one shared frame, then sweep out what is finished. Swept objects move to spare
 * lists, from which Track() and GetIndicator() draw before making new ones. Awake() must have
 * created root_ before GetIndicator() can return a marker.
 */
#include "battleviews/IndicatorsController.h"

#include <algorithm>

#include "battleviews/BotIndicatorsController.h"
#include "battleviews/MarkerMaths.h"
#include "match/zn_GameManager.h"
#include "match/zn_UIReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/ui/Canvas.h"

namespace Source::Scripts::UI {

// Defined here because the header only forward-declares BotIndicatorsController, and destroying
// the unique_ptr lists needs the complete type.
IndicatorsController::IndicatorsController() = default;
IndicatorsController::~IndicatorsController() = default;

IndicatorsController* IndicatorsController::Instance() {
  const zn_UIReferences* hub = zn_UIReferences::Instance();
  return hub ? dynamic_cast<IndicatorsController*>(hub->IndicatorsController.Get()) : nullptr;
}

void IndicatorsController::Awake() {
  if (auto* hub = zn_UIReferences::Instance()) hub->IndicatorsController = *this;
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  root_ = &presentation->Layer(Engine::UiLayer::WorldMarkers).AddChild<Engine::UI::Node>("Indicators");
  root_->rect = Engine::UI::RectTransform::Stretch();
}

void IndicatorsController::OnDestroy() {
  bots_.clear();
  spareBots_.clear();
  indicators_.clear();
  spare_.clear();
  // When the presentation went first (the game shutting down), the nodes went with its canvas.
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
}

void IndicatorsController::Track(IMarkedBot& bot) {
  std::unique_ptr<BotIndicatorsController> set;
  if (!spareBots_.empty()) {
    set = std::move(spareBots_.back());
    spareBots_.pop_back();
  } else {
    set = std::make_unique<BotIndicatorsController>(*this);
  }
  set->Follow(bot);
  bots_.push_back(std::move(set));
}

// Matches the exact dynamic type, as GetIndicator() static_casts the result to T: a spare enemy
// bar is not handed out for an ally bar.
std::unique_ptr<Indicator> IndicatorsController::TakeSpare(const std::type_info& kind) {
  const auto it = std::find_if(spare_.begin(), spare_.end(), [&](const auto& spare) { return typeid(*spare) == kind; });
  if (it == spare_.end()) return nullptr;
  std::unique_ptr<Indicator> taken = std::move(*it);
  spare_.erase(it);
  return taken;
}

void IndicatorsController::LateUpdate() {
  const zn_GameManager* manager = zn_GameManager::Instance();
  Engine::Render::Camera* camera = manager ? manager->CameraRendered.Get() : nullptr;
  if (camera && camera->gameObject().CompareTag(kMainCameraTag) && root_) {
    currentCamera_ = *camera;
    MarkerFrame frame;
    frame.camera = camera->Params();
    if (const Engine::UI::Canvas* canvas = root_->RootCanvas()) frame.canvasSize = canvas->Size();
    frame.viewProjection = CanvasViewProjection(frame.camera, frame.canvasSize);
    frame.deltaTime = Engine::Time::DeltaTime();
    // UpdatePosition() must not create markers, since growing indicators_ would invalidate this
    // loop. Asking for removal is fine, because that only sets a flag.
    for (const auto& indicator : indicators_) indicator->UpdatePosition(frame);
  }
  // Runs even without a usable camera, so finished markers still go.
  Sweep();
}

void IndicatorsController::Sweep() {
  // Bot sets go first, so a removal that a set requests in Release() is carried out by the marker
  // loop below in the same pass.
  for (auto& bot : bots_) {
    if (!bot->Done()) continue;
    bot->Release();
    spareBots_.push_back(std::move(bot));
  }
  // Moving a unique_ptr out leaves null in its slot, so the list is compacted only after the loop.
  std::erase(bots_, nullptr);
  // Without the presentation the nodes are gone with its canvas: nothing is kept to show again.
  const bool nodesAlive = Engine::Presentation::Current() != nullptr;
  for (auto& indicator : indicators_) {
    if (!indicator->RemoveRequested() && !indicator->TargetGone()) continue;
    if (nodesAlive) {
      indicator->Release();
      spare_.push_back(std::move(indicator));
    } else {
      indicator.reset();
    }
  }
  std::erase(indicators_, nullptr);
}

}  // namespace Source::Scripts::UI
