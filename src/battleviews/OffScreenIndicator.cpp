/*
 * Places an arrow on the canvas edge while a marked bot's point is off screen. Build creates the
 * arrow and has to run before Init, which colours it and subscribes to the bot; from then on
 * UpdatePosition decides at each call whether to show or hide it.
 */
#include "battleviews/OffScreenIndicator.h"

#include "battleviews/MarkedBot.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerMaths.h"
#include "battleviews/MarkerShapes.h"

namespace Source::Scripts::UI {

void OffScreenIndicator::Build(Engine::UI::Node& root) {
  const MarkerLook& look = MarkerLook::Instance();
  root.rect.sizeDelta = {look.offScreenArrowSize, look.offScreenArrowSize};
  arrow_ = &root.AddChild<ArrowShape>("Arrow");
  arrow_->rect = Engine::UI::RectTransform::Stretch();
  SetYOffset(look.barYOffset * 0.5f);  // the body's middle
}

void OffScreenIndicator::Init(IMarkedBot& bot) {
  const MarkerLook& look = MarkerLook::Instance();
  Target = bot.MarkedObject();
  ally_ = bot.IsPlayerAlly();
  revealLeft_ = 0.0f;
  arrow_->color = ally_ ? look.allyBarColor : look.enemyBarColor;
  if (!ally_) {
    // Each change sets the full time again, so repeated hits prolong the reveal without adding up.
    healthChanged_ = bot.HealthChanged().Subscribe([this](float) { revealLeft_ = MarkerLook::Instance().enemyRevealSeconds; });
  }
  died_ = bot.Died().Subscribe([this] { DestroySelf(); });
}

void OffScreenIndicator::Unsubscribe() {
  healthChanged_.Reset();
  died_.Reset();
}

void OffScreenIndicator::UpdatePosition(const MarkerFrame& frame) {
  // The time also runs while the enemy is on screen: with a 3 second reveal, one that leaves view
  // after 1 second is followed for 2 more.
  if (revealLeft_ > 0.0f) revealLeft_ -= frame.deltaTime;
  const bool wanted = ally_ || revealLeft_ > 0.0f;
  // The target is tested first, so no point is asked for once the object is gone.
  if (!wanted || !Target || PlaceOnCanvas(frame.viewProjection, frame.canvasSize, MarkedPoint()).onScreen) {
    SetVisibility(false);
    return;
  }
  const EdgeArrow edge = PlaceOnEdge(frame.camera, frame.canvasSize, MarkerLook::Instance().offScreenMargin, MarkedPoint());
  Root().rect.anchoredPosition = edge.position;
  arrow_->angle = edge.angle;
  SetVisibility(true);
}

}  // namespace Source::Scripts::UI
