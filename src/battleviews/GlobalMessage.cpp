/*
 * Slides one scene-wide text panel down and back up by moving its anchored position every frame.
 * Show() sets the text and starts the Arriving phase, Update() moves the panel and switches to
 * Leaving and then Hidden, and both phases share one countdown that StartPhase() resets. Without a
 * presentation no nodes exist, yet the phases and position_ still advance, so isDone() and
 * Position() keep working.
 */
#include "battleviews/GlobalMessage.h"

#include <algorithm>

#include "hudstyle/HudStyle.h"
#include "match/SceneInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {
SceneInstance<GlobalMessage> g_message("GlobalMessage");
const Engine::Vector2 kSize{1100.0f, 110.0f};
}  // namespace

GlobalMessage* GlobalMessage::Instance() { return g_message.Get(); }

void GlobalMessage::ShowMessage(const std::string& text, float timeOnScreen) {
  if (GlobalMessage* message = Instance()) message->Show(text, timeOnScreen);
}

void GlobalMessage::Awake() {
  // The check comes before Claim(), so a second copy never takes the place of the first or builds
  // a panel.
  if (Instance()) {
    Engine::Destroy(*this);
    return;
  }
  g_message.Claim(*this);
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  messageObject_ = &Korvex::HudStyle::AddPanel(presentation->Layer(Engine::UiLayer::Overlay), "GlobalMessage",
                                               RectTransform::Fixed({0.5f, 1.0f}, START_POS, kSize, {0.5f, 1.0f}));
  message_ = &Korvex::HudStyle::AddLabel(*messageObject_, RectTransform::Stretch(24, 8, 24, 8), 40);
  message_->style.wrap = true;
  messageObject_->SetActive(false);
}

void GlobalMessage::OnDestroy() {
  g_message.Release(*this);
  if (messageObject_ && Engine::Presentation::Current()) messageObject_->Destroy();
  messageObject_ = nullptr;
}

void GlobalMessage::Show(const std::string& text, float timeOnScreen) {
  if (message_) message_->SetText(text);
  if (messageObject_) messageObject_->SetActive(true);
  StartPhase(Phase::Arriving, timeOnScreen);
}

void GlobalMessage::StartPhase(Phase phase, float seconds) {
  phase_ = phase;
  progress_ = 0.0f;
  // Update() divides by timeLeft_, so zero or negative times are raised to a millisecond.
  timeLeft_ = phaseLength_ = std::max(seconds, 1e-3f);
  Place(phase == Phase::Leaving ? END_POS : START_POS);
}

void GlobalMessage::Update() {
  if (phase_ == Phase::Hidden) return;
  const float dt = Engine::Time::DeltaTime();
  const Engine::Vector2 from = phase_ == Phase::Arriving ? START_POS : END_POS;
  const Engine::Vector2 to = phase_ == Phase::Arriving ? END_POS : START_POS;
  // Progress runs past 1 in longer phases, and the cap then holds the panel at its goal. With 2 s
  // it gets there after about 0.8 s and rests for the remainder.
  Place(glm::mix(from, to, std::min(progress_, 1.0f)));
  // The step grows as the phase runs out: a slide that starts gently and lands quickly.
  progress_ += dt * (phaseLength_ / timeLeft_);
  timeLeft_ -= dt;
  if (timeLeft_ > 0.0f) return;
  if (phase_ == Phase::Arriving) {
    StartPhase(Phase::Leaving, kLeaveSeconds);
    return;
  }
  phase_ = Phase::Hidden;
  Place(START_POS);
  if (messageObject_) messageObject_->SetActive(false);
}

void GlobalMessage::Place(Engine::Vector2 position) {
  position_ = position;
  if (messageObject_) messageObject_->rect.anchoredPosition = position;
}

}  // namespace Source::Scripts::UI
