#pragma once
// The skull over a dead enemy. It shrinks with the distance from the camera (full size nearer than
// 2 m, a quarter beyond 40 m) and goes when the body is removed or stands up again for the bot's
// next life, when the match ends and when the player leaves the battle.
#include "battleviews/Indicator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Label;
}

namespace Source::Scripts::UI {

class IMarkedBot;

class DeadBodyIndicator : public Indicator {
 public:
  static constexpr float DistanceForMaxSize = 2.0f;
  static constexpr float DistanceForMinSize = 40.0f;
  static constexpr float MaxSize = 1.0f;
  static constexpr float MinSize = 0.25f;
  static constexpr float DistanceFactor = 0.38f;
  static constexpr float SizeFactor = 0.0075f;

  void Init(IMarkedBot& bot);
  void UpdatePosition(const MarkerFrame& frame) override;
  bool TargetGone() const override;
  // The scale the marker shows at now, 0.25–1.
  float Scale() const { return scale_; }

 protected:
  void Build(Engine::UI::Node& root) override;
  void Unsubscribe() override;

 private:
  void SetScale(float scale);

  Engine::InterfaceRef<IMarkedBot> bot_;
  Engine::UI::Label* skull_ = nullptr;
  float scale_ = MaxSize;
  Engine::Subscription roundEnd_;
  Engine::Subscription gameLeft_;
};

}  // namespace Source::Scripts::UI
