/*
 * Declares the interchangeable offerwalls that CreateOfferWall() chooses from. Each one shows or
 * hides the button in Init, and those that listen keep their subscriptions as members for
 * RemoveListeners to drop.
 */
#pragma once
// The three offerwalls: the real one over the outside library, the editor's emulation, and none.
#include <string>

#include "offerwall/IOfferWall.h"

namespace Tavrin::OfferWalls {

class AdGemOfferWall final : public IOfferWall {
 public:
  void Init(IOfferWallButton& button, AddReward addReward) override;
  void RemoveListeners() override;

 private:
  // Kept as a member because rewards arrive through the library's event, after Init has returned.
  AddReward addReward_;
  Engine::Subscription click_;
  Engine::Subscription loadingFailed_;
  Engine::Subscription rewardReceived_;
  Engine::Subscription closed_;
};

class FakeOfferWall final : public IOfferWall {
 public:
  static constexpr int EmulatedReward = 200;
  void Init(IOfferWallButton& button, AddReward addReward) override;
  void RemoveListeners() override;

 private:
  Engine::Subscription click_;
};

class HollowOfferWall final : public IOfferWall {
 public:
  void Init(IOfferWallButton& button, AddReward addReward) override;
  // Init subscribes to nothing here, so there is nothing to drop.
  void RemoveListeners() override {}
};

}  // namespace Tavrin::OfferWalls
