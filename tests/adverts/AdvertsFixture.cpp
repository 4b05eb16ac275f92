/*
 * Routes reachability queries to network_; the probe captures this, so the destructor clears it.
 */
#include "AdvertsFixture.h"

#include "startup/EntryPoint.h"

namespace Testing {

AdvertsFixture::AdvertsFixture() {
  Source::Scripts::Data::InstallExternalHooks();
  Engine::NetworkReachability::SetProbe([this] { return network_; });
}

}  // namespace Testing
