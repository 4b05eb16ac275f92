/*
 * Picks the offerwall for the platform and ties the menu button to the payout. With AdGemOfferWall
 * a click opens the installed library, whose events come back as coins through the AddReward
 * callback and as analytics; with FakeOfferWall the click itself pays. RemoveListeners cuts these
 * ties.
 */
#include "offerwall/OfferWalls.h"

#include <utility>

#include "analytics/AnalyticEventManager.h"
#include "offerwall/AdGemLibrary.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "services/DefineHelper.h"
#include "services/ExternalHelper.h"

namespace Tavrin::OfferWalls {

using Analytics::AnalyticEventManager;
using Utils::DefineHelper;

std::unique_ptr<IOfferWall> IOfferWall::CreateOfferWall() {
  // The editor is tested first, so it gets the emulation even if a phone flag is set as well.
  if (DefineHelper::IsEditor) return std::make_unique<FakeOfferWall>();
  if (DefineHelper::IsAndroid || DefineHelper::IsIOS) return std::make_unique<AdGemOfferWall>();
  return std::make_unique<HollowOfferWall>();
}

void AdGemOfferWall::Init(IOfferWallButton& button, AddReward addReward) {
  click_ = button.Clicked().Subscribe([] {
    // The library is looked up at each click instead of being captured, so no pointer from Init is
    // kept here.
    if (IAdGemLibrary* library = AdGemLibrary()) library->ShowOfferWall();
    AnalyticEventManager::Send_OfferWallOpen();
  });
  addReward_ = std::move(addReward);
  IAdGemLibrary* library = AdGemLibrary();
  // On this path click_ is already subscribed, but none of the library's events are, and the
  // button is hidden.
  if (!(DefineHelper::IsAndroid || DefineHelper::IsIOS) || !library) {
    // Without the library (a build that ships none) there is no wall to open either.
    if (!library) FDebug::LogWarning("[AdGemOfferWall::Init] no offerwall library; the button stays hidden");
    button.Hide();
    return;
  }
  button.Show();
  library->SetPlayerId(Engine::Device::UniqueIdentifier());
  loadingFailed_ = library->OfferWallLoadingFailed.Subscribe([](const std::string& error) {
    FDebug::Log("Notifies that the offer wall has failed to load. \n Error:\n {0}", error);
  });
  // The handler holds this object, so RemoveListeners has to run before the offerwall is
  // destroyed. addReward_ was stored above, so it is in place before the first reward can arrive.
  rewardReceived_ = library->RewardReceived.Subscribe([this](int amount) {
    if (addReward_) addReward_(amount);
    FDebug::Log("Notifies that the user has completed an action and should be rewarded with a specified virtual currency amount");
    AnalyticEventManager::Send_OfferWallReward(amount);
  });
  closed_ = library->OfferWallClosed.Subscribe([] {
    FDebug::Log("Notifies that the offer wall was closed.");
    AnalyticEventManager::Send_OfferWallClose();
  });
}

// After this a reward raised by the library no longer reaches addReward_, so coins are paid only
// while the listeners are in place.
void AdGemOfferWall::RemoveListeners() {
  loadingFailed_.Reset();
  rewardReceived_.Reset();
  closed_.Reset();
  click_.Reset();
}

void FakeOfferWall::Init(IOfferWallButton& button, AddReward addReward) {
  button.Show();
  FDebug::Log("[FakeOfferWal::Init]");
  // The callback moves into the handler and lives as long as the subscription, which is why this
  // class has no member for it.
  click_ = button.Clicked().Subscribe([addReward = std::move(addReward)] {
    ExternalHelper::GetMessager().ShowTestMessage("OfferWall", "Emulated!");
    FDebug::Log("[FakeOfferWall::ShowTestMessage]");
    if (addReward) addReward(EmulatedReward);
  });
}

void FakeOfferWall::RemoveListeners() {
  FDebug::Log("[FakeOfferWal::RemoveListeners]");
  click_.Reset();
}

void HollowOfferWall::Init(IOfferWallButton& button, AddReward) {
  button.Hide();
  FDebug::Log("[HollowOfferWall::Init]");
}

}  // namespace Tavrin::OfferWalls
