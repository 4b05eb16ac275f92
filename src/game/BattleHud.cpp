#include "game/BattleHud.h"

#include <cmath>
#include <string>

#include "battleviews/KillWeapon.h"
#include "catalogue/GameData.h"
#include "hudstyle/HudStyle.h"
#include "damage/zn_PlayerHealthManager.h"
#include "localization/LocalizationController.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"
#include "platform/core/Device.h"
#include "platform/core/Format.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Korvex {
namespace {

using namespace Engine::UI;
using Tavrin::Localization::LocalizationController;

using HudStyle::AddLabel;
using HudStyle::kText;

const glm::vec4 kHealth{0.35f, 0.85f, 0.35f, 1.0f};
const glm::vec4 kArmor{0.35f, 0.65f, 0.95f, 1.0f};
// The damage overlay reddens the screen's edges and leaves the middle clear: nested bands along
// the four edges, each adding the same red, so the red deepens toward the border.
const glm::vec4 kDamageBand{0.75f, 0.0f, 0.0f, 0.07f};
constexpr int kDamageBands = 12;
constexpr float kDamageBandWidth = 25.0f;  // canvas units each band reaches further in
constexpr float kIndicatorRadius = 260.0f;  // canvas units from the screen's centre
constexpr float kArcStepDegrees = 6.0f;     // between two dots of the hit-direction arc
constexpr float kArcDotSize = 22.0f;
const glm::vec2 kFeedIcon{92.0f, 36.0f};      // a kill line's weapon picture
constexpr float kFeedIconGap = 12.0f;         // between the line's text and its picture
const glm::vec2 kFeedShadowOffset{2.0f, -2.0f};
const glm::vec4 kFeedShadow{0.0f, 0.0f, 0.0f, 0.7f};

void AddDamageBands(Node& overlay) {
  for (int band = 1; band <= kDamageBands; ++band) {
    const float reach = kDamageBandWidth * static_cast<float>(band);
    const struct {
      glm::vec2 anchorMin, anchorMax, size;
    } edges[] = {{{0, 1}, {1, 1}, {0, reach}}, {{0, 0}, {1, 0}, {0, reach}},
                 {{0, 0}, {0, 1}, {reach, 0}}, {{1, 0}, {1, 1}, {reach, 0}}};
    for (const auto& edge : edges) {
      Image& image = overlay.AddChild<Image>("Band", kDamageBand);
      image.rect.anchorMin = edge.anchorMin;
      image.rect.anchorMax = edge.anchorMax;
      image.rect.pivot = edge.anchorMin;
      image.rect.anchoredPosition = glm::vec2(0.0f);
      image.rect.sizeDelta = edge.size;
      image.raycastTarget = false;
    }
  }
}

Image& AddBar(Node& parent, const char* name, glm::vec2 position, glm::vec4 color, Label*& text, Image*& fill) {
  auto& back = HudStyle::AddPanel(parent, name, RectTransform::Fixed({0.0f, 0.0f}, position, {360, 40}, {0.0f, 0.0f}));
  fill = &back.AddChild<Image>("Fill", color);
  fill->rect = RectTransform::Stretch(4, 4, 4, 4);
  fill->raycastTarget = false;
  fill->filled = true;
  text = &AddLabel(back, RectTransform::Stretch(), 28);
  return back;
}

std::string Clock(float seconds) {
  const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
  return Engine::Format("{0:D2}:{1:D2}", whole / 60, whole % 60);
}

// Sets a label to a whole number only when the number changed: the HUD refreshes every frame.
void ShowWhole(Label& label, int value, int& shown) {
  if (value == shown) return;
  shown = value;
  label.SetText(std::to_string(value));
}

// Where the hit came from, in degrees clockwise from the player's facing.
float HitBearing(const zn_PlayerHealthManager& health) {
  const Engine::Vector3 to = health.LastHitFrom() - health.transform().Position();
  const Engine::Vector3 local = health.transform().InverseTransformDirection(to);
  return std::atan2(local.x, local.z) * Engine::Rad2Deg;
}

}  // namespace

void BattleHud::Awake() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  Build(presentation->Layer(Engine::UiLayer::Hud));
  beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { Refresh(); });
}

void BattleHud::OnDestroy() {
  // The subscription lives as long as the presentation's event does: when the presentation went
  // first (the game shutting down), so did the nodes, and there is nothing to remove.
  if (root_ && beforeLayout_.Active()) root_->Destroy();
  beforeLayout_.Reset();
  root_ = nullptr;
}

glm::vec2 BattleHud::HitIndicatorCentre() const { return hitArc_[kArcDots / 2]->rect.anchoredPosition; }

void BattleHud::Build(Node& layer) {
  root_ = &layer.AddChild<Node>("BattleHud");
  root_->rect = RectTransform::Stretch();
  damageOverlay_ = &root_->AddChild<Node>("DamageOverlay");
  damageOverlay_->rect = RectTransform::Stretch();
  damageOverlay_->blocksRaycasts = false;
  damageOverlay_->alpha = 0.0f;
  AddDamageBands(*damageOverlay_);
  AddBar(*root_, "Health", {40, 40}, kHealth, healthText_, healthFill_);
  armorBar_ = &AddBar(*root_, "Armor", {40, 90}, kArmor, armorText_, armorFill_);
  clockText_ = &AddLabel(*root_, RectTransform::Fixed({0.5f, 1.0f}, {0, -50}, {300, 60}), 44);
  respawnText_ = &AddLabel(*root_, RectTransform::Fixed({0.5f, 0.5f}, {0, 120}, {900, 80}), 56);
  finalText_ = &AddLabel(*root_, RectTransform::Fixed({0.5f, 0.5f}, {0, 250}, {1200, 140}), 110);
  noticeText_ = &AddLabel(*root_, RectTransform::Fixed({0.0f, 0.5f}, {40, 0}, {700, 300}, {0.0f, 0.5f}), 30, TextAlign::Left);
  noticeText_->style.wrap = true;
  hitIndicator_ = &root_->AddChild<Node>("HitIndicator");
  hitIndicator_->rect = RectTransform::Stretch();
  hitIndicator_->blocksRaycasts = false;
  hitIndicator_->alpha = 0.0f;
  for (Image*& dot : hitArc_) {
    dot = &hitIndicator_->AddChild<Image>("Dot", glm::vec4(0.95f, 0.12f, 0.1f, 1.0f));
    dot->sprite = DefaultSprites::Circle();
    dot->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, kIndicatorRadius}, glm::vec2(kArcDotSize));
    dot->raycastTarget = false;
  }
  // On a phone the weapon arrows and the ammunition panel take the top right and the touch buttons
  // the right side below them: the feed stands left of the arrows, under the match clock.
  const bool phone = Engine::Device::IsMobilePlatform();
  const float feedTop = phone ? -110.0f : -40.0f;
  feedRight_ = phone ? 600.0f : 40.0f;
  for (std::size_t i = 0; i < kFeedLines; ++i) {
    const float y = feedTop - 44.0f * static_cast<float>(i);
    const RectTransform line = RectTransform::Fixed({1.0f, 1.0f}, {-feedRight_, y}, {800, 40}, {1.0f, 1.0f});
    // A dark copy a little down and right, drawn first, keeps the team's colour readable over the
    // sky as over a wall.
    feedShadows_[i] = &AddLabel(*root_, line, 28, TextAlign::Right);
    feedShadows_[i]->style.color = kFeedShadow;
    feed_[i] = &AddLabel(*root_, line, 28, TextAlign::Right);
    feedIcons_[i] = &root_->AddChild<Node>("FeedWeapon");
    feedIcons_[i]->rect = RectTransform::Fixed({1.0f, 1.0f}, {-feedRight_, y + 2.0f}, kFeedIcon, {1.0f, 1.0f});
    feedIcons_[i]->blocksRaycasts = false;
    feedIcons_[i]->SetActive(false);
  }
  fade_ = &root_->AddChild<Image>("Fade", glm::vec4(0.0f));
  fade_->rect = RectTransform::Stretch();
  fade_->raycastTarget = false;
}

void BattleHud::Refresh() {
  const zn_UIReferences* hub = zn_UIReferences::Instance();
  if (!root_ || !hub) return;
  const zn_PlayerUI& ui = hub->PlayerUI;
  healthFill_->fillAmount = ui.MaxHealth() > 0.0f ? std::clamp(ui.Health() / ui.MaxHealth(), 0.0f, 1.0f) : 0.0f;
  ShowWhole(*healthText_, static_cast<int>(std::ceil(ui.Health())), shown_.health);
  armorBar_->SetActive(ui.ArmorState().shown);
  armorFill_->fillAmount = ui.ArmorState().fill;
  ShowWhole(*armorText_, ui.ArmorState().points, shown_.armor);
  // Once the match is over the end title and the summary own the screen: the last hit's red edges
  // and arc would only show through them.
  const zn_MatchTimeManager* clock = zn_MatchTimeManager::Instance();
  const bool over = clock && clock->IsFinished();
  damageOverlay_->alpha = over ? 0.0f : std::clamp(ui.DamageOverlay(), 0.0f, 1.0f);

  const zn_GameManager* manager = zn_GameManager::Instance();
  const auto* health = manager && manager->LocalPlayer ? manager->LocalPlayer->GetComponent<zn_PlayerHealthManager>() : nullptr;
  float indicator = 0.0f;
  if (!over && health && health->HitIndicatorTime() > 0.0f) {
    const float bearing = HitBearing(*health);
    for (std::size_t i = 0; i < kArcDots; ++i) {
      const float offset = (static_cast<float>(i) - 0.5f * static_cast<float>(kArcDots - 1)) * kArcStepDegrees;
      const float at = (bearing + offset) * Engine::Deg2Rad;
      hitArc_[i]->rect.anchoredPosition = {std::sin(at) * kIndicatorRadius, std::cos(at) * kIndicatorRadius};
    }
    indicator = std::min(1.0f, health->HitIndicatorTime());
  }
  hitIndicator_->alpha = indicator;

  const int remaining = clock ? static_cast<int>(std::ceil(std::max(0.0f, clock->RemainingTime()))) : kHidden;
  if (remaining != shown_.clock) {
    shown_.clock = remaining;
    clockText_->SetText(remaining == kHidden ? std::string() : Clock(static_cast<float>(remaining)));
  }
  const int respawn = ui.RespawnShown() ? static_cast<int>(std::ceil(ui.RespawnIn())) : kHidden;
  if (respawn != shown_.respawn) {
    shown_.respawn = respawn;
    respawnText_->SetText(respawn == kHidden ? std::string() : LocalizationController::Get("ui.hud.respawn", respawn));
  }
  if (hub->FinalText() != shown_.finalKey) {
    shown_.finalKey = hub->FinalText();
    finalText_->SetText(shown_.finalKey.empty() ? std::string() : LocalizationController::Get(shown_.finalKey));
  }
  ShowNotices(hub->Notices());
  fade_->color.a = hub->FadeState().progress;
  ShowFeed(zn_KillFeed::Instance());
}

// The notices, one a line, written again only when they changed.
void BattleHud::ShowNotices(const std::vector<zn_UIReferences::Notice>& notices) {
  std::string_view rest = shown_.notices;
  bool same = true;
  for (const auto& notice : notices) {
    same = same && rest.starts_with(notice.text) && rest.substr(notice.text.size()).starts_with('\n');
    if (!same) break;
    rest.remove_prefix(notice.text.size() + 1);
  }
  if (same && rest.empty()) return;
  shown_.notices.clear();
  for (const auto& notice : notices) (shown_.notices += notice.text) += '\n';
  noticeText_->SetText(shown_.notices);
}

// Kill lines, newest first; a line is written again only when another kill moved into it. A kill
// with a weapon of the catalogue (or a blast or the knife) shows the weapon's picture at the line's
// end when the game shows weapons by icon, else its name in the text.
void BattleHud::ShowFeed(const zn_KillFeed* feed) {
  const bool byIcon = zn_GameData::InstanceOrDefaults().killFeedWeaponShowMode == KillFeedWeaponShowMode::WeaponIcon;
  for (std::size_t i = 0; i < kFeedLines; ++i) {
    const bool present = feed && i < feed->Lines().size();
    ShownKill& shown = shown_.feed[i];
    if (!present) {
      if (shown.present) {
        feed_[i]->SetText("");
        feedShadows_[i]->SetText("");
        feedIcons_[i]->SetActive(false);
      }
      shown.present = false;
      continue;
    }
    const zn_KillFeed::KillLine& line = feed->Lines()[feed->Lines().size() - 1 - i];
    if (shown.present && shown.killer == line.killer && shown.killed == line.killed && shown.gunID == line.gunID &&
        shown.team == line.killerTeam) {
      continue;
    }
    shown = {true, line.killer, line.killed, line.gunID, line.killerTeam};
    const Source::Scripts::UI::KillWeapon weapon = Source::Scripts::UI::KillWeaponOf(line.gunID);
    const bool pictured = byIcon && Source::Scripts::UI::ShowKillWeapon(*feedIcons_[i], weapon);
    if (!pictured) feedIcons_[i]->SetActive(false);
    feed_[i]->rect.anchoredPosition.x = -feedRight_ - (pictured ? kFeedIcon.x + kFeedIconGap : 0.0f);
    feedShadows_[i]->rect.anchoredPosition = feed_[i]->rect.anchoredPosition + kFeedShadowOffset;
    // The team's colour lifted toward white: the pure reds and blues of the teams are too dark to
    // read at the kill feed's size.
    feed_[i]->style.color = line.killerTeam == Team::None
                                ? kText
                                : glm::mix(zn_Extensions::GetTeamColor(line.killerTeam, 1.0f), glm::vec4(1.0f), 0.35f);
    feed_[i]->SetText(pictured ? LocalizationController::Get("ui.hud.killfeed", line.killer, line.killed)
                               : LocalizationController::Get("ui.hud.killfeed.with", line.killer, line.killed, weapon.name));
    feedShadows_[i]->SetText(feed_[i]->Text());
  }
}

}  // namespace Korvex
