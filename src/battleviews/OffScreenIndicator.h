#pragma once
// An arrow on the screen's edge pointing at a bot out of view: for an ally always, for an enemy
// for a few seconds after its health changed (so a hurt enemy that runs out of view can be
// followed, while enemies nobody has touched stay hidden). It goes when the bot dies.
#include "battleviews/Indicator.h"
#include "platform/core/Event.h"

namespace Source::Scripts::UI {

class ArrowShape;
class IMarkedBot;

class OffScreenIndicator : public Indicator {
 public:
  void Init(IMarkedBot& bot);
  void UpdatePosition(const MarkerFrame& frame) override;
  bool IsAlly() const { return ally_; }
  const ArrowShape& Arrow() const { return *arrow_; }

 protected:
  void Build(Engine::UI::Node& root) override;
  void Unsubscribe() override;

 private:
  ArrowShape* arrow_ = nullptr;
  bool ally_ = false;
  float revealLeft_ = 0.0f;  // seconds an enemy's arrow still shows
  Engine::Subscription healthChanged_;
  Engine::Subscription died_;
};

}  // namespace Source::Scripts::UI
