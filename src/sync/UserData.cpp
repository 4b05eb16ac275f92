/*
 * Creates the persistent values over one shared preference handler and counts the start. Init must
 * run first: until then the accessors have no object to return and throw.
 */
#include "sync/UserData.h"

#include <stdexcept>

#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"

namespace Tavrin::Sync {

void UserData::Init() {
  IsShowedNews = false;
  handler_ = std::make_shared<DataHandlers::PrefsHandler>();
  enterNumber_ = std::make_unique<PersistentTypes::PersistentInt>(std::string(StoreKeys::EnterNumber), 0, handler_);
  std::int32_t entered = 0;
  try {
    entered = enterNumber_->Value();
  } catch (const PersistentTypes::DecodeError& e) {
    FDebug::LogWarning("[UserData::Init] {0}", e.what());
  }
  // A stored 7 becomes 8. If the stored value cannot be decoded, `entered` stays 0 and the count
  // begins again at 1, so a damaged entry does not stop the start.
  enterNumber_->SetValue(entered + 1);
  isClaimedFreeOffer_ =
      std::make_unique<PersistentTypes::PersistentBool>(std::string(StoreKeys::FreeOfferClaimed), false, handler_);
}

PersistentTypes::PersistentInt& UserData::EnterNumber() {
  if (!enterNumber_) throw std::logic_error("UserData is not initialised");
  return *enterNumber_;
}

PersistentTypes::PersistentBool& UserData::IsClaimedFreeOffer() {
  if (!isClaimedFreeOffer_) throw std::logic_error("UserData is not initialised");
  return *isClaimedFreeOffer_;
}

}  // namespace Tavrin::Sync
