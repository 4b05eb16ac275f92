#pragma once
// Whether the device has a network connection at all (not whether a particular server answers):
// the question a phone's reachability call answers before showing network-bound content such as
// adverts.
#include <functional>

namespace Engine {

class NetworkReachability {
 public:
  // True when some interface other than loopback is up and has an address. Cheap enough to ask
  // per decision (one system call); never blocks on the network.
  static bool HasConnection();
  // Replaces the answer (tests; a port with its own reachability call); empty restores the
  // system's.
  static void SetProbe(std::function<bool()> probe);
};

}  // namespace Engine
