#include "sight/Reticle.h"

#include "platform/core/Time.h"

void ReticleMain::OnStart(Engine::Component&) {
  moveStates_ = zn_EventHandler::OnFPlayerStateChanged().Subscribe([this](PlayerFPState s) { MoveStateChange(s); });
}

void ReticleMain::SetSize(float value) {
  // Sides in order top, bottom, left, right, each anchored at its edge of the sight.
  static constexpr glm::vec2 kDirections[] = {{0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};
  for (std::size_t i = 0; i < sides.size() && i < 4; ++i) sides[i]->rect.anchoredPosition = kDirections[i] * value;
}

void ReticleMain::MoveStateChange(PlayerFPState moveState) {
  bool show = _active;
  switch (moveState) {
    case PlayerFPState::Idle:
    case PlayerFPState::Walking:
    case PlayerFPState::Crouching: show = true; break;
    case PlayerFPState::Running:
    case PlayerFPState::Sliding: show = false; break;
    default: break;  // jumping, climbing and the weapon's states leave the arms as they are
  }
  if (show == _active) return;
  _active = show;
  SetActive(show);
}

void ReticleAuxiliary::OnStart(Engine::Component& host) {
  host_ = &host;
  if (!sides.empty()) sideCoeff = sides.front()->rect.sizeDelta.x * 0.5f;
  // Starts hidden: the fade of a marker that was never shown ends at once.
  for (Engine::UI::Image* side : sides) side->color.a = 0.0f;
  SetActive(false);
}

void ReticleAuxiliary::Enable() {
  if (!host_) return;
  host_->StopRoutine(fade_);
  for (Engine::UI::Image* side : sides) side->color.a = 1.0f;
  SetActive(true);
  fade_ = host_->StartRoutine(FadeOut());
}

Engine::Routine ReticleAuxiliary::FadeOut() {
  co_await Engine::WaitSeconds(disableDelay);
  for (float alpha = 1.0f; alpha > 0.0f;) {
    alpha -= Engine::Time::DeltaTime() * disableSpeed;
    for (Engine::UI::Image* side : sides) side->color.a = alpha > 0.0f ? alpha : 0.0f;
    if (alpha > 0.0f) co_await Engine::NextFrame();
  }
  SetActive(false);
}

void ReticlePoint::Paint(const glm::vec4& colour) {
  if (!host_ || !point) return;
  host_->StopRoutine(paint_);
  point->color = colour;
  paint_ = host_->StartRoutine(BackToWhite());
}

Engine::Routine ReticlePoint::BackToWhite() {
  co_await Engine::WaitSeconds(0.4f);
  if (point) point->color = glm::vec4(1.0f);
}
