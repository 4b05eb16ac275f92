/*
 * Runs the end of a match: builds a hidden result panel, fills and shows it when the match clock
 * reports the finish, and leads back to the menu by button or Back key. The shown flag gates both
 * the per-frame update and the return, so the flow works without a presentation too, when no panel
 * exists. The summary is held by shared ownership because an advert's reward may arrive after this
 * component is gone.
 */
#include "battleviews/zn_GameFinish.h"

#include <cmath>
#include <string>

#include "inventory/Currency.h"
#include "hudstyle/HudStyle.h"
#include "localization/LocalizationController.h"
#include "match/BattleData.h"
#include "match/zn_MatchTimeManager.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "touch/zn_TouchHelper.h"

namespace {

using namespace Engine::UI;
using Korvex::HudStyle::AddLabel;
using Source::Scripts::Inventory::Currency;
using Source::Scripts::Reward::BattleSummary;
using Source::Scripts::Reward::GameFinishSummary;
using Tavrin::Localization::LocalizationController;

const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
const glm::vec4 kRatioBar{0.35f, 0.85f, 0.35f, 1.0f};
constexpr float kButtonsApart = 210.0f;  // the two buttons' distance from the middle

// A caption over a value, side by side in the panel's top row.
Label& AddStat(Node& panel, float x, const std::string& caption) {
  // The caption spans 40 to 80 units below the panel's top and the value starts at 84, leaving a
  // gap of 4.
  AddLabel(panel, RectTransform::Fixed({0.5f, 1.0f}, {x, -40}, {300, 40}, {0.5f, 1.0f}), 30).SetText(caption);
  auto& value = AddLabel(panel, RectTransform::Fixed({0.5f, 1.0f}, {x, -84}, {300, 70}, {0.5f, 1.0f}), 60);
  value.style.bold = true;
  return value;
}

Button& AddButton(Node& parent, const char* name, glm::vec2 position, glm::vec4 color, Label*& text) {
  auto& button = parent.AddChild<Button>(name, color);
  // Buttons are 380 wide, so with centres 210 either side of the middle they leave 40 units
  // between them.
  button.rect = RectTransform::Fixed({0.5f, 0.0f}, position, {380, 96}, {0.5f, 0.0f});
  text = &AddLabel(button, RectTransform::Stretch(), 36);
  return button;
}

}  // namespace

void zn_GameFinish::Awake() {
  summary_ = std::make_shared<GameFinishSummary>();
  gameFinish_ = zn_MatchTimeManager::OnGameFinish().Subscribe([this] {
    // Collected before showing, so the panel appears with this match's figures.
    CollectData();
    Show();
  });
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    Build(presentation->Layer(Engine::UiLayer::Windows));
  }
}

void zn_GameFinish::OnDestroy() {
  if (content_ && Engine::Presentation::Current()) content_->Destroy();
  content_ = nullptr;
}

void zn_GameFinish::Build(Node& layer) {
  content_ = &layer.AddChild<Image>("GameFinish", kDim);
  content_->rect = RectTransform::Stretch();
  auto& panel = Korvex::HudStyle::AddPanel(*content_, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, -110}, {1000, 560}));
  kdrText_ = &AddStat(panel, -300, LocalizationController::Get("ui.result.kdr"));
  auto& ratioBack = Korvex::HudStyle::AddPanel(panel, "KDBar", RectTransform::Fixed({0.5f, 1.0f}, {-300, -166}, {240, 14}, {0.5f, 1.0f}));
  kdImage_ = &ratioBack.AddChild<Image>("Fill", kRatioBar);
  kdImage_->rect = RectTransform::Stretch(2, 2, 2, 2);
  kdImage_->filled = true;
  kdImage_->raycastTarget = false;
  totalScoreText_ = &AddStat(panel, 0, LocalizationController::Get("ui.battlepass"));
  coinsPartTab_ = &panel.AddChild<Node>("Coins");
  // Stretched over the whole panel, so the coin column uses the same coordinates as the other two
  // and can be switched as one.
  coinsPartTab_->rect = RectTransform::Stretch();
  coinsText_ = &AddStat(*coinsPartTab_, 300, LocalizationController::Get("ui.result.reward"));

  Label* tripleCaption = nullptr;
  doubleRewardButton_ = &AddButton(panel, "TripleCoins", {-kButtonsApart, 150}, Korvex::HudStyle::kAccent, tripleCaption);
  tripleCaption->style.color = {0.08f, 0.08f, 0.1f, 1.0f};
  tripleCaption->SetText(LocalizationController::Get("ui.result.triple"));
  tripleCaption->rect = RectTransform::Stretch(0, 40, 0, 0);
  tripleCoinsText_ = &AddLabel(*doubleRewardButton_, RectTransform::Stretch(0, 0, 0, 50), 30);
  tripleCoinsText_->style.color = tripleCaption->style.color;
  Label* continueCaption = nullptr;
  continueButton_ = &AddButton(panel, "Continue", {kButtonsApart, 150}, Korvex::HudStyle::kButton, continueCaption);
  continueCaption->SetText(LocalizationController::Get("ui.result.continue"));
  returnText_ = &AddLabel(panel, RectTransform::Fixed({0.5f, 0.0f}, {0, 40}, {900, 50}, {0.5f, 0.0f}), 30);
  returnText_->style.color = Korvex::HudStyle::kDimText;

  // Each button holds its own click subscription, so the callback to this component is dropped
  // together with the button.
  doubleRewardButton_->subscriptions += doubleRewardButton_->onClick.Subscribe([this] { OnTripleRewardClicked(); });
  continueButton_->subscriptions += continueButton_->onClick.Subscribe([this] { GoToLobby(); });
  content_->SetActive(false);
}

void zn_GameFinish::CollectData() {
  // Runs before the panel check, so the summary is collected even when there is nothing to show it
  // on.
  const BattleSummary& summary = summary_->CollectData(Source::Scripts::Reward::OutcomeOfCurrentMatch());
  if (!content_) return;
  kdrText_->SetText(std::to_string(summary.killRatio));
  // A summary without a ratio fill shows an empty bar.
  kdImage_->fillAmount = summary.hasKillRatioFill ? summary.killRatioFill : 0.0f;
  totalScoreText_->SetText(std::to_string(summary.experience) + " " + LocalizationController::Get("ui.xp"));
  coinsPartTab_->SetActive(true);
  // Without an advert service nothing could honour the offer, so it is not made and the way back
  // takes the middle.
  const bool offer = Currency::IsRewardedAdvertServiceInstalled();
  doubleRewardButton_->SetActive(offer);
  continueButton_->rect.anchoredPosition.x = offer ? kButtonsApart : 0.0f;
  ShowCoins(summary.reward.count);
}

// Takes the amount for the reward column as an argument, because it changes from the plain reward
// to the tripled one; the amount on the button comes from the summary both times.
void zn_GameFinish::ShowCoins(int coins) {
  coinsText_->SetText(std::to_string(coins));
  tripleCoinsText_->SetText(std::to_string(summary_->Summary().tripleCoins));
}

void zn_GameFinish::Show() {
  shown_ = true;
  if (content_) content_->SetActive(true);
  // The touch controls are hidden and the cursor is freed so that the panel's buttons can be
  // reached.
  if (zn_TouchHelper* touch = zn_TouchHelper::Instance()) touch->Root().SetActive(false);
  Engine::InputSystem::Instance().SetCursorLocked(false);
}

void zn_GameFinish::OnTripleRewardClicked() {
  // The coins belong to the player once the advert was watched, even if the panel is gone by then.
  Currency::TryAddCurrencyForAds([summary = summary_, panel = Engine::Ref<zn_GameFinish>(*this)] {
    // When the summary refuses the triple reward, the panel keeps its button and amount.
    if (!summary->AddTripleReward()) return;
    zn_GameFinish* self = panel.Get();
    // The component may be gone, or still exist with its panel already destroyed, so both are
    // checked before any widget is touched.
    if (!self || !self->content_) return;
    // The offer is withdrawn once taken, and the reward column then shows the tripled amount.
    self->doubleRewardButton_->SetActive(false);
    self->ShowCoins(summary->Summary().tripleCoins);
  });
}

void zn_GameFinish::GoToLobby() {
  // Clearing the flag makes the return happen once, however often the button is clicked or Back is
  // pressed afterwards.
  if (!shown_) return;
  shown_ = false;
  BattleData::ReturnToMenu();
}

void zn_GameFinish::Update() {
  if (!shown_) return;
  if (Engine::Input::GetButtonDown("Back")) {
    GoToLobby();
    return;
  }
  const zn_MatchTimeManager* clock = zn_MatchTimeManager::Instance();
  // A negative value stands for no countdown, with or without a clock, and leaves the text as it
  // is.
  const float left = clock ? clock->FinalCountdown() : -1.0f;
  // Rounds up, so 4.2 seconds left reads as 5 and zero appears only when the time has run out.
  const int seconds = static_cast<int>(std::ceil(left));
  // Written when the whole second shown changes, not every frame.
  if (returnText_ && left >= 0.0f && seconds != returnSecondsShown_) {
    returnSecondsShown_ = seconds;
    returnText_->SetText(LocalizationController::Get("ui.result.returnin", seconds));
  }
}
