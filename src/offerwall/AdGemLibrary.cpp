/*
 * Keeps the one installed offerwall library, and simulates a visit by raising the reward before
 * the closing.
 */
#include "offerwall/AdGemLibrary.h"

#include <utility>

namespace Tavrin::OfferWalls {
namespace {

std::shared_ptr<IAdGemLibrary>& Installed() {
  static std::shared_ptr<IAdGemLibrary> library;
  return library;
}

}  // namespace

// The caller does not own the result; installing another library can destroy it.
IAdGemLibrary* AdGemLibrary() { return Installed().get(); }

void InstallAdGemLibrary(std::shared_ptr<IAdGemLibrary> library) { Installed() = std::move(library); }

void SimulatedAdGemLibrary::ShowOfferWall() {
  RewardReceived.Raise(RewardAmount);
  OfferWallClosed.Raise();
}

}  // namespace Tavrin::OfferWalls
