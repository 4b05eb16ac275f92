#pragma once
// The markers of one bot: an ally gets an ally health bar and an edge arrow; any other bot an
// enemy health bar, an edge arrow and, when it dies, a dead-body marker. Made by the battle's
// IndicatorsController when a bot is tracked, kept until the bot is gone or dead, then kept by the
// controller to follow the next tracked bot.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::UI {

class IMarkedBot;
class IndicatorsController;

class BotIndicatorsController {
 public:
  // `indicators` owns this object and outlives it.
  explicit BotIndicatorsController(IndicatorsController& indicators);
  // Gives `bot` its markers and follows its death.
  void Follow(IMarkedBot& bot);
  // The bot is gone (its object destroyed) or dead with its markers made.
  bool Done() const { return !bot_ || dead_; }
  // Follows nothing any more, ready for another bot.
  void Release();

 private:
  IndicatorsController& indicators_;
  Engine::InterfaceRef<IMarkedBot> bot_;
  bool dead_ = false;
  Engine::Subscription died_;
};

}  // namespace Source::Scripts::UI
