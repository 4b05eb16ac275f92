#pragma once
// The main menu's offerwall: tasks offered by an outside service (install another app …), each
// completion paid in coins. Which implementation runs is the platform's: the real offerwall on
// phones, an emulation in the editor, none elsewhere.
#include <functional>
#include <memory>

#include "platform/core/Event.h"

namespace Tavrin::OfferWalls {

// The menu's offerwall button as the offerwall sees it.
class IOfferWallButton {
 public:
  virtual ~IOfferWallButton() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual Engine::Event<>& Clicked() = 0;
};

class IOfferWall {
 public:
  // Pays `amount` coins (the menu grants them through the reward path, with its pop-up).
  using AddReward = std::function<void(int amount)>;

  virtual ~IOfferWall() = default;
  // `button` must outlive the offerwall's listeners: the menu calls RemoveListeners before it goes.
  virtual void Init(IOfferWallButton& button, AddReward addReward) = 0;
  virtual void RemoveListeners() = 0;

  static std::unique_ptr<IOfferWall> CreateOfferWall();
};

}  // namespace Tavrin::OfferWalls
