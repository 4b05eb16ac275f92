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
  indicators_.clear();
  // When the presentation went first (the game shutting down), the nodes went with its canvas.
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
}

void IndicatorsController::Track(IMarkedBot& bot) {
  bots_.push_back(std::make_unique<BotIndicatorsController>(*this, bot));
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
    for (const auto& indicator : indicators_) indicator->UpdatePosition(frame);
  }
  Sweep();
}

void IndicatorsController::Sweep() {
  std::erase_if(bots_, [](const auto& bot) { return bot->Done(); });
  const bool nodesAlive = Engine::Presentation::Current() != nullptr;
  std::erase_if(indicators_, [&](const std::unique_ptr<Indicator>& indicator) {
    if (!indicator->RemoveRequested() && !indicator->TargetGone()) return false;
    if (nodesAlive) indicator->Root().Destroy();
    return true;
  });
}

}  // namespace Source::Scripts::UI
