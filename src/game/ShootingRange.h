#pragma once
// The shooting range: a battle scene on the "Range" map with practice dummies (the player's
// hit-box layout, real damage rules) standing at marked distances down the lane in front of the
// player's spawn, and a readout on the HUD of what each one took.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Label;
class Node;
}  // namespace Engine::UI
class TargetDummy;

namespace Korvex {

inline constexpr const char* kRangeScene = "Range";
// How far down the lane each dummy stands, metres; the floor is marked there.
inline constexpr std::array<float, 4> kRangeDistances = {5.0f, 10.0f, 25.0f, 50.0f};

// Registers the "Range" scene.
void RegisterShootingRange();
// The dummies of the range being shown, nearest first; empty outside it.
std::vector<TargetDummy*> RangeDummies();

// The HUD lines of the range: one per dummy, its distance, its last hit and its hit count.
class RangeReadout : public Engine::Component {
 public:
  std::array<Engine::Ref<TargetDummy>, kRangeDistances.size()> dummies;  // as kRangeDistances

  void Awake() override;
  void OnDestroy() override;

  const Engine::UI::Label& Line(std::size_t index) const { return *lines_[index]; }

 private:
  void Refresh();

  Engine::UI::Node* root_ = nullptr;
  std::array<Engine::UI::Label*, kRangeDistances.size()> lines_{};
  Engine::Subscription beforeLayout_;
};

}  // namespace Korvex
