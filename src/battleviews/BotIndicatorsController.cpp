/*
 * Requests one bot's markers according to its side and waits for its death to add the last one.
 * The same object serves one bot after another, with Release between them.
 */
#include "battleviews/BotIndicatorsController.h"

#include "battleviews/DeadBodyIndicator.h"
#include "battleviews/HealthBarIndicator.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/MarkedBot.h"
#include "battleviews/OffScreenIndicator.h"

namespace Source::Scripts::UI {

BotIndicatorsController::BotIndicatorsController(IndicatorsController& indicators) : indicators_(indicators) {}

void BotIndicatorsController::Release() {
  bot_.Reset();
  died_.Reset();
}

void BotIndicatorsController::Follow(IMarkedBot& bot) {
  bot_ = bot;
  // Left set from the previous bot, this would make Done true at once for the new one.
  dead_ = false;
  if (bot.IsPlayerAlly()) {
    if (auto* bar = indicators_.GetIndicator<AllyHealthBarIndicator>()) bar->Init(bot);
  } else {
    if (auto* bar = indicators_.GetIndicator<EnemyHealthBarIndicator>()) bar->Init(bot);
  }
  if (auto* arrow = indicators_.GetIndicator<OffScreenIndicator>()) arrow->Init(bot);
  // The flag is set before the early return, so Done also turns true for a dead ally.
  died_ = bot.Died().Subscribe([this] {
    dead_ = true;
    IMarkedBot* dying = bot_.Get();
    if (!dying || dying->IsPlayerAlly()) return;
    if (auto* body = indicators_.GetIndicator<DeadBodyIndicator>()) body->Init(*dying);
  });
}

}  // namespace Source::Scripts::UI
