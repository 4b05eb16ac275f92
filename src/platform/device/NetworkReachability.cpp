/*
 * Answers from a replaceable probe function if one is set, and otherwise by scanning the system's
 * interface list for a running IPv4 or IPv6 interface that is not loopback.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <utility>

namespace Engine {
namespace {

std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
    // getifaddrs can list an interface with a null address, so this test must precede reading the
    // family.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool NetworkReachability::HasConnection() { return Probe() ? Probe()() : AnyInterfaceUp(); }

void NetworkReachability::SetProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace Engine
