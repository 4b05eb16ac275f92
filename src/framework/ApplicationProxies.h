#pragma once
// Forwarders of the application's pause and focus changes as static events, on objects that
// survive scene loads.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Tavrin::Utils {

class PauseProxy : public Engine::Component {
 public:
  static Engine::Event<bool>& Paused();
  void Awake() override;
  void OnApplicationPause(bool paused) override { Paused().Raise(paused); }
};

class FocusProxy : public Engine::Component {
 public:
  static Engine::Event<bool>& FocusChanged();
  void Awake() override;
  void OnApplicationFocus(bool focused) override { FocusChanged().Raise(focused); }
};

}  // namespace Tavrin::Utils
