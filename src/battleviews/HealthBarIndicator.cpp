#include "battleviews/HealthBarIndicator.h"

#include <algorithm>
#include <string>

#include "battleviews/MarkedBot.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerShapes.h"
#include "battleviews/SlowSlider.h"
#include "hudstyle/HudStyle.h"
#include "inventory/InventorySystem.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {
constexpr float kLabelGap = 6.0f;  // between the bar and the labels beside it

Label& AddMarkerLabel(Node& parent, RectTransform rect, float size, glm::vec4 color) {
  Label& label = Korvex::HudStyle::AddLabel(parent, rect, size);
  label.style.bold = true;
  label.style.color = color;
  return label;
}
}  // namespace

void HealthBarIndicator::Build(Node& root) {
  const MarkerLook& look = MarkerLook::Instance();
  root.rect.sizeDelta = look.barSize;
  bar_ = &root.AddChild<SlowSlider>("Bar", BarColor(), look.trailColor, look.barBackColor, look.trailDelay,
                                    look.trailSpeed);
  bar_->rect = RectTransform::Stretch();
  // The tier number sits left of the bar.
  const glm::vec2 tierSize{look.tierTextSize * 2.0f, look.tierTextSize * 1.4f};
  tierLabel_ = &AddMarkerLabel(root, RectTransform::Fixed({0.0f, 0.5f}, {-kLabelGap, 0.0f}, tierSize, {1.0f, 0.5f}),
                               look.tierTextSize, glm::vec4(1.0f));
  reachLeft_ = kLabelGap + tierSize.x;
  halfHeight_ = 0.5f * std::max(look.barSize.y, tierSize.y);
  SetYOffset(look.barYOffset);
}

void HealthBarIndicator::Init(IMarkedBot& bot) {
  Target = bot.MarkedObject();
  TierNumber = bot.TierNumber();
  tierLabel_->SetText(std::to_string(TierNumber));
  bar_->Init(bot.MaxHealth());
  if (bot.Health() < bot.MaxHealth()) bar_->UpdateValue(bot.Health());
  healthChanged_ = bot.HealthChanged().Subscribe([this](float value) { OnHealthChange(value); });
  died_ = bot.Died().Subscribe([this] { OnDeath(); });
}

void HealthBarIndicator::Unsubscribe() {
  healthChanged_.Reset();
  died_.Reset();
}

void HealthBarIndicator::OnHealthChange(float value) { bar_->UpdateValue(value); }

void HealthBarIndicator::UpdatePosition(const MarkerFrame& frame) {
  bar_->Tick(frame.deltaTime);
  Indicator::UpdatePosition(frame);
  if (IsVisible()) KeepOnScreen(frame.canvasSize);
}

// A bot at the screen's edge keeps its whole bar in view, pushed in from the edge; a bot whose
// marked point left the view has no bar (the off-screen arrows point at it instead).
void HealthBarIndicator::KeepOnScreen(Engine::Vector2 canvasSize) {
  glm::vec2& at = Root().rect.anchoredPosition;
  if (at.x < 0.0f || at.y < 0.0f || at.x > canvasSize.x || at.y > canvasSize.y) {
    SetVisibility(false);
    return;
  }
  const float halfWidth = 0.5f * Root().rect.sizeDelta.x;
  // Written as max(low, min(high, x)) so a canvas narrower than the marker pins it to the left
  // and bottom edges instead of asking clamp for an empty range.
  at.x = std::max(halfWidth + reachLeft_, std::min(canvasSize.x - halfWidth - reachRight_, at.x));
  at.y = std::max(halfHeight_, std::min(canvasSize.y - halfHeight_, at.y));
}

glm::vec4 AllyHealthBarIndicator::BarColor() const { return MarkerLook::Instance().allyBarColor; }

glm::vec4 EnemyHealthBarIndicator::BarColor() const { return MarkerLook::Instance().enemyBarColor; }

void EnemyHealthBarIndicator::Build(Node& root) {
  HealthBarIndicator::Build(root);
  const MarkerLook& look = MarkerLook::Instance();
  const float size = look.tierTextSize * 1.5f;
  skull_ = &AddMarkerLabel(root, RectTransform::Fixed({1.0f, 0.5f}, {kLabelGap, 0.0f}, {size * 1.4f, size * 1.4f}, {0.0f, 0.5f}),
                           size, look.skullColor);
  reachRight_ = kLabelGap + size * 1.4f;
  halfHeight_ = std::max(halfHeight_, 0.5f * size * 1.4f);
  skull_->SetText(kSkullGlyph);
}

void EnemyHealthBarIndicator::Init(IMarkedBot& bot) {
  HealthBarIndicator::Init(bot);
  IsActive = false;
  skull_->SetActive(TierNumber > PlayerWeaponsTier());
  settled_ = MutableBar().Changed.Subscribe([this] { IsActive = false; });
}

void EnemyHealthBarIndicator::Unsubscribe() {
  HealthBarIndicator::Unsubscribe();
  settled_.Reset();
}

void EnemyHealthBarIndicator::OnHealthChange(float value) {
  HealthBarIndicator::OnHealthChange(value);
  IsActive = true;
}

bool EnemyHealthBarIndicator::SkullShown() const { return skull_->ActiveSelf(); }

int EnemyHealthBarIndicator::PlayerWeaponsTier() {
  return Inventory::InventorySystem::Instance().MaxEquippedWeaponTier();
}

}  // namespace Source::Scripts::UI
