#pragma once
// The battle HUD drawn from the match's HUD hub: health and armour bars with their numbers, the
// match clock, the respawn countdown, the red damage overlay, the direction of the last hit, the
// kill feed with its weapons' pictures, the left notices, the end-of-match title and the fade. It
// lives on the presentation's HUD layer (also headless, where it is laid out but not drawn) and
// mirrors the hub each frame before layout; it goes with the battle.
#include <array>
#include <string>
#include <vector>

#include "match/MatchTypes.h"
#include "match/zn_UIReferences.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Engine::UI {
class Image;
class Label;
class Node;
}  // namespace Engine::UI

class zn_KillFeed;

namespace Korvex {

class BattleHud : public Engine::Component {
 public:
  static constexpr std::size_t kFeedLines = 5;

  void Awake() override;
  void OnDestroy() override;

  // Nodes, for tests that read what the HUD shows.
  const Engine::UI::Label& HealthText() const { return *healthText_; }
  const Engine::UI::Label& ArmorText() const { return *armorText_; }
  const Engine::UI::Label& ClockText() const { return *clockText_; }
  const Engine::UI::Label& RespawnText() const { return *respawnText_; }
  // The red edges of the screen after a hit (its opacity is the overlay's strength).
  const Engine::UI::Node& DamageOverlay() const { return *damageOverlay_; }
  // The arc on a circle round the centre that points where the last hit came from.
  const Engine::UI::Node& HitIndicator() const { return *hitIndicator_; }
  // Where the arc's middle stands, canvas units from the screen's centre.
  glm::vec2 HitIndicatorCentre() const;
  // Kill-feed line `i`, newest first, and the picture of its weapon (active when shown).
  const Engine::UI::Label& FeedLine(std::size_t i) const { return *feed_.at(i); }
  const Engine::UI::Node& FeedWeapon(std::size_t i) const { return *feedIcons_.at(i); }

 private:
  static constexpr int kHidden = -1;
  // A kill line as it is on screen.
  struct ShownKill {
    bool present = false;
    std::string killer, killed;
    int gunID = 0;
    Team team = Team::None;
  };
  // What the labels show now, so that a frame writes only what changed.
  struct Shown {
    int health = kHidden, armor = kHidden, clock = kHidden - 1, respawn = kHidden - 1;
    std::string finalKey, notices;
    std::array<ShownKill, kFeedLines> feed{};
  };

  void Build(Engine::UI::Node& layer);
  void Refresh();
  void ShowNotices(const std::vector<zn_UIReferences::Notice>& notices);
  void ShowFeed(const zn_KillFeed* feed);

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Image* healthFill_ = nullptr;
  Engine::UI::Label* healthText_ = nullptr;
  Engine::UI::Node* armorBar_ = nullptr;
  Engine::UI::Image* armorFill_ = nullptr;
  Engine::UI::Label* armorText_ = nullptr;
  Engine::UI::Label* clockText_ = nullptr;
  Engine::UI::Label* respawnText_ = nullptr;
  static constexpr std::size_t kArcDots = 5;
  Engine::UI::Node* damageOverlay_ = nullptr;
  Engine::UI::Node* hitIndicator_ = nullptr;
  std::array<Engine::UI::Image*, kArcDots> hitArc_{};
  Engine::UI::Label* finalText_ = nullptr;
  Engine::UI::Label* noticeText_ = nullptr;
  Engine::UI::Image* fade_ = nullptr;
  std::array<Engine::UI::Label*, kFeedLines> feed_{};
  std::array<Engine::UI::Label*, kFeedLines> feedShadows_{};
  std::array<Engine::UI::Node*, kFeedLines> feedIcons_{};
  float feedRight_ = 0.0f;  // canvas units from the screen's right edge to the kill feed
  Shown shown_;
  Engine::Subscription beforeLayout_;
};

}  // namespace Korvex
