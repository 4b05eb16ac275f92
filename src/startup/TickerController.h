#pragma once
// The host of background routines (configuration download, server data, requests, promotions,
// advert callbacks): its object survives scene loads, so they go on across scene changes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Tavrin::Utils {

class TickerController : public Engine::Component {
 public:
  void Awake() override { gameObject().DontDestroyOnLoad(); }
};

}  // namespace Tavrin::Utils
