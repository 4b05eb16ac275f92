/*
 * Connects the bot population's events to the HUD, the minimap and the battle's noise event. Start
 * subscribes first and then goes through the bots already in the world, so early and late spawns
 * both end in Attach.
 */
#include "battleviews/BattleBotViews.h"

#include <vector>

#include "battleviews/BotMarks.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/MiniMap.h"
#include "battleviews/MiniMapWorldObject.h"
#include "bots/BotController.h"
#include "bots/BotsManager.h"
#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Source::Scripts::UI {

using AI::BotController;

void BattleBotViews::Start() {
  auto* population = gameObject().GetComponent<AI::BotsManager>();
  if (!population) return;
  AI::BotsEvents& events = population->Events();
  subscriptions_ += events.Spawned.Subscribe([](BotController& bot, bool) { Attach(bot); });
  subscriptions_ += events.Fired.Subscribe([](BotController& shooter) {
    zn_EventHandler::NoiseMade().Raise(shooter.transform().Position(), NoiseKind::Shot);
  });
  // Bots that spawned while the battle was being built.
  std::vector<BotController*> present;
  // Uninitialised bots are passed over because BotMarks reads their setup data, dead ones because
  // they need no live markers.
  gameObject().world().FindObjectsOfType(present);
  for (BotController* bot : present) {
    if (bot->IsInitialised() && !bot->IsDead()) Attach(*bot);
  }
}

// The marks come first: the indicators track them and the icon takes its side from them. Without a
// minimap the HUD markers are still made.
void BattleBotViews::Attach(BotController& bot) {
  BotMarks& marks = BotMarks::Attach(bot);
  if (IndicatorsController* indicators = IndicatorsController::Instance()) indicators->Track(marks);
  MiniMap* map = MiniMap::Instance();
  if (!map) return;
  auto& icon = bot.gameObject().GetOrAddComponent<MiniMapWorldObject>();
  icon.isTeamMate = marks.IsPlayerAlly();
  icon.IconColor = MarkerLook::Instance().allyBarColor;
  map->RegisterMiniMapWorldObject(icon, false);
}

}  // namespace Source::Scripts::UI
