/*
 * Shows a skull glyph for a dead bot and resizes it as the camera's distance changes. Build makes
 * the label, Init ties it to a bot and to the events that end it, and Unsubscribe drops what Init
 * took.
 */
#include "battleviews/DeadBodyIndicator.h"

#include "battleviews/MarkedBot.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerMaths.h"
#include "battleviews/MarkerShapes.h"
#include "hudstyle/HudStyle.h"
#include "match/zn_EventHandler.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

void DeadBodyIndicator::Build(Node& root) {
  const MarkerLook& look = MarkerLook::Instance();
  root.rect.sizeDelta = {look.deadBodySize, look.deadBodySize};
  skull_ = &Korvex::HudStyle::AddLabel(root, RectTransform::Stretch(), look.deadBodySize);
  skull_->style.color = look.deadBodyColor;
  skull_->SetText(kSkullGlyph);
  SetYOffset(look.deadBodyYOffset);
}

void DeadBodyIndicator::Init(IMarkedBot& bot) {
  Target = bot.MarkedObject();
  bot_ = bot;
  // Full size holds until the first UpdatePosition measures the distance.
  SetScale(MaxSize);
  roundEnd_ = zn_EventHandler::OnRoundEnd().Subscribe([this] { DestroySelf(); });
  gameLeft_ = zn_EventHandler::GameLeft().Subscribe([this] { DestroySelf(); });
}

// A respawn brings the body itself back to life: then it is no longer a dead body.
bool DeadBodyIndicator::TargetGone() const {
  const IMarkedBot* bot = bot_.Get();
  return Indicator::TargetGone() || (bot && bot->Health() > 0.0f);
}

void DeadBodyIndicator::UpdatePosition(const MarkerFrame& frame) {
  Indicator::UpdatePosition(frame);
  const Engine::Vector3 toCamera = MarkedPoint() - frame.camera.position;
  // The squared distance is passed, which saves a root: a camera 10 m away gives 100.
  const float scale = DeadBodyScale(glm::dot(toCamera, toCamera));
  // An unchanged scale leaves the rectangle and the font untouched.
  if (scale != scale_) SetScale(scale);
}

// Box and font change together so the glyph keeps fitting its square: a base size of 40 at scale
// 0.25 gives 10 for both.
void DeadBodyIndicator::SetScale(float scale) {
  scale_ = scale;
  const float size = MarkerLook::Instance().deadBodySize * scale;
  Root().rect.sizeDelta = {size, size};
  skull_->style.fontSize = size;
}

void DeadBodyIndicator::Unsubscribe() {
  bot_.Reset();
  roundEnd_.Reset();
  gameLeft_.Reset();
}

}  // namespace Source::Scripts::UI
