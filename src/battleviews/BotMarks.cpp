/*
 * Takes a bot's tier and side once in Attach, reads its health afresh at each query, and raises
 * the bot's health and death events again as its own, so markers need only IMarkedBot.
 */
#include "battleviews/BotMarks.h"

#include "battleviews/MiniMap.h"
#include "botbody/zn_AIShooterHealth.h"
#include "bots/BotController.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::UI {

BotMarks& BotMarks::Attach(AI::BotController& bot) {
  auto& marks = bot.gameObject().GetOrAddComponent<BotMarks>();
  marks.tier_ = bot.InitData().TierData.Number;
  marks.ally_ = bot.Member() && bot.Member()->IsPlayerAlly;
  if (auto* health = bot.gameObject().GetComponent<zn_AIShooterHealth>()) {
    marks.health_ = *health;
    if (auto* value = health->Health()) {
      // The handler holds a plain reference to the component, so its subscription is kept there
      // and must not outlast it.
      marks.healthSubscription_ = value->Changed.Subscribe([&marks](const float& now) { marks.healthChanged_.Raise(now); });
    }
  }
  marks.deathSubscription_ = bot.Died.Subscribe([&marks](AI::BotController&) {
    marks.died_.Raise();
    // A dead bot leaves the minimap at once; its body keeps its marker on the HUD.
    if (MiniMap* map = MiniMap::Instance()) map->DestroyCorrespondingMiniMapIcon(marks.gameObject());
  });
  return marks;
}

float BotMarks::Health() const {
  const zn_AIShooterHealth* health = health_.Get();
  return health ? health->CurrentHealth() : 0.0f;
}

// A bot without health reports 0 here and in Health, so a caller working out a share must guard
// the division.
float BotMarks::MaxHealth() const {
  zn_AIShooterHealth* health = health_.Get();
  const auto* value = health ? health->Health() : nullptr;
  return value ? value->DefaultValue() : 0.0f;
}

}  // namespace Source::Scripts::UI
