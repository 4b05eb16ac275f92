/*
 * Passes the player's own kills to the kill feed and shows the feed's current one as a timed
 * notice. The event handler only queues; Update asks the feed for the current kill while nothing
 * is showing, then counts the notice's time, fades it and calls Finish. Finish hands the turn back
 * through LocalDisplayDone, so the next kill is fetched on a later Update. The timing runs on
 * showing_ and shownFor_ and works without nodes, so the queue drains even when there is no
 * presentation.
 */
#include "battleviews/zn_LocalKillUI.h"

#include <algorithm>

#include "battleviews/MarkerLook.h"
#include "catalogue/GameData.h"
#include "hudstyle/HudStyle.h"
#include "localization/LocalizationController.h"
#include "match/zn_KillFeed.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Label.h"

namespace {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

constexpr const char* kHeadShotKey = "ui.localkill.headshot";
constexpr const char* kKilledKey = "ui.localkill.killedinaction";
constexpr float kFadePerSecond = 1.0f;  // opacity lost per second once the notice leaves

}  // namespace

zn_LocalKillUI::Texts zn_LocalKillUI::TextsFor(const KillInfo& info) {
  // The scores are read from the game data for each notice and are only displayed here; nothing is
  // awarded.
  const ScoreRewards& score = zn_GameData::InstanceOrDefaults().ScoreReward;
  Texts texts;
  texts.name = info.Killed;
  texts.value = LocalizationController::Get(info.byHeadShot ? kHeadShotKey : kKilledKey);
  // The head-shot line closes the bold that opens on the kill's own score.
  texts.extra = info.byHeadShot ? "<b>+" + Engine::Format("{0}</b>\n{1} +{2}", score.ScorePerKill,
                                                          LocalizationController::Get(kHeadShotKey), score.ScorePerHeadShot)
                                : Engine::Format("+{0}", score.ScorePerKill);
  return texts;
}

void zn_LocalKillUI::Awake() {
  // Subscribed before the presentation check, so kills reach the feed even when the notice has no
  // nodes to show them in.
  localKill_ = zn_EventHandler::onLocalKill().Subscribe([](const KillInfo& info) {
    if (zn_KillFeed* feed = zn_KillFeed::Instance()) feed->ShowLocalKill(info);
  });
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  root_ = &presentation->Layer(Engine::UiLayer::Hud).AddChild<Node>("LocalKill");
  root_->rect = RectTransform::Fixed({0.5f, 0.5f}, {0.0f, -290.0f}, {900.0f, 190.0f});
  nameText_ = &Korvex::HudStyle::AddLabel(*root_, RectTransform::Fixed({0.5f, 1.0f}, {0, 0}, {900, 64}, {0.5f, 1.0f}), 50);
  nameText_->style.bold = true;
  valueText_ = &Korvex::HudStyle::AddLabel(*root_, RectTransform::Fixed({0.5f, 1.0f}, {0, -62}, {900, 44}, {0.5f, 1.0f}), 34);
  valueText_->style.color = Korvex::HudStyle::kAccent;
  extraText_ = &Korvex::HudStyle::AddLabel(*root_, RectTransform::Fixed({0.5f, 1.0f}, {0, -104}, {900, 84}, {0.5f, 1.0f}), 30);
  extraText_->style.wrap = true;
  root_->SetActive(false);
}

void zn_LocalKillUI::OnDestroy() {
  if (root_ && Engine::Presentation::Current()) root_->Destroy();
  root_ = nullptr;
}

void zn_LocalKillUI::InitIndividual(const KillInfo& info) {
  const Texts texts = TextsFor(info);
  showing_ = true;
  shownFor_ = 0.0f;
  if (!root_) return;
  nameText_->SetText(texts.name);
  valueText_->SetText(texts.value);
  extraText_->SetText(texts.extra);
  // The last notice faded this same node to 0, so the opacity must be put back before the node is
  // used again.
  root_->alpha = 1.0f;
  root_->SetActive(true);
}

// Without a node there is no fade to report: the answer is 1 until Finish, then 0.
float zn_LocalKillUI::Alpha() const { return root_ ? root_->alpha : (showing_ ? 1.0f : 0.0f); }

void zn_LocalKillUI::Update() {
  zn_KillFeed* feed = zn_KillFeed::Instance();
  if (!showing_) {
    if (const KillInfo* next = feed ? feed->CurrentLocalKill() : nullptr) InitIndividual(*next);
    // Timing starts with the next frame, so the frame that opens a notice does not count towards
    // it.
    return;
  }
  const float dt = Engine::Time::DeltaTime();
  shownFor_ += dt;
  const float leaveAt = std::min(Source::Scripts::UI::MarkerLook::Instance().killNoticeSeconds, kLongestShow);
  if (shownFor_ < leaveAt) return;
  // With a notice time of 3 s, 3.25 s gives 1 - 0.25 = 0.75, and at 4 s the opacity reaches 0 and
  // the notice finishes.
  const float alpha = std::max(0.0f, 1.0f - (shownFor_ - leaveAt) * kFadePerSecond);
  if (root_) root_->alpha = alpha;
  if (alpha <= 0.0f) Finish();
}

void zn_LocalKillUI::Finish() {
  // Cleared before the feed is told, so this notice is already over when the feed moves on.
  showing_ = false;
  if (root_) root_->SetActive(false);
  if (zn_KillFeed* feed = zn_KillFeed::Instance()) feed->LocalDisplayDone();
}
