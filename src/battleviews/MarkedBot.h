#pragma once
// What the HUD markers read of one bot: the object they follow, its tier number, its health with
// the changes and the death, and whether it fights on the player's side. The bot's body implements
// it (an adapter component on the bot's root); so do the shooting range's practice dummies.
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::UI {

class IMarkedBot {
 public:
  virtual ~IMarkedBot() = default;
  // The bot's root, at its feet; the markers sit above it.
  virtual Engine::GameObject& MarkedObject() = 0;
  virtual int TierNumber() const = 0;
  virtual float Health() const = 0;
  virtual float MaxHealth() const = 0;
  virtual bool IsPlayerAlly() const = 0;
  // The health after each change.
  virtual Engine::Event<float>& HealthChanged() = 0;
  virtual Engine::Event<>& Died() = 0;
};

}  // namespace Source::Scripts::UI
