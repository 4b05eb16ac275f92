#pragma once
// The host of background routines (configuration download, server data, requests, promotions,
// advert callbacks): its object survives scene loads, so they go on across scene changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Tavrin::Utils {

class TickerController : public Engine::Component {
 public:
  void Awake() override { gameObject().DontDestroyOnLoad(); }

  // Makes `ticker` the process's ticker (start-up finds it in the start scene).
  static void Adopt(TickerController* ticker);
  // The process's ticker; created on demand (with a warning) when none was adopted, so a late
  // caller never dereferences nothing.
  static TickerController& Instance();
};

}  // namespace Tavrin::Utils
