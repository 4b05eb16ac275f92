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
class zn_GunManager;

namespace Korvex {

inline constexpr const char* kRangeScene = "Range";
// How far down the lane each dummy stands, metres; the floor is marked there.
inline constexpr std::array<float, 4> kRangeDistances = {5.0f, 10.0f, 25.0f, 50.0f};

// Registers the "Range" scene.
void RegisterShootingRange();
// The dummies of the range being shown, nearest first; empty outside it.
std::vector<TargetDummy*> RangeDummies();

// On the range player's weapon holder: once the holder has drawn its first weapon, every catalogue
// weapon it does not carry yet joins the carried ones in catalogue order, so next and previous
// (the wheel, the pad's shoulder, the phone's arrows) and the weapon keys go through them all.
class RangeArsenal : public Engine::Component {
 public:
  void Update() override;
  bool Complete() const { return complete_; }

 private:
  bool complete_ = false;
};

// The HUD lines of the range: the drawn weapon's name, then one line per dummy with its distance,
// what its last hit took from its health and its hit count.
class RangeReadout : public Engine::Component {
 public:
  std::array<Engine::Ref<TargetDummy>, kRangeDistances.size()> dummies;  // as kRangeDistances

  void Awake() override;
  void OnDestroy() override;

  const Engine::UI::Label& Line(std::size_t index) const { return *lines_[index]; }
  const Engine::UI::Label& WeaponLine() const { return *weapon_; }

 private:
  void Refresh();
  void ShowDrawnWeapon();

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Label* weapon_ = nullptr;
  std::array<Engine::UI::Label*, kRangeDistances.size()> lines_{};
  Engine::Ref<zn_GunManager> holder_;  // the local player's, found again after a respawn
  int shownWeapon_ = -1;
  std::array<int, kRangeDistances.size()> shownHits_{};  // hit counts on screen; -1: no dummy
  Engine::Subscription beforeLayout_;
};

}  // namespace Korvex
