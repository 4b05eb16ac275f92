#pragma once
// What a bot knows of its target: at most one other room member, set by sight, hearing, damage,
// an ally's choice or idle picking, and dropped by forgetting or the target's death. The
// calculations of the behaviour set write it; the conditions, actions, weapon, aim and look-at rig
// read it. One per bot, owned by its behaviour controller.
#include <optional>

#include "bots/Waypoints.h"
#include "match/RoomMember.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::AI {

class BotController;

class BotTargetController {
 public:
  explicit BotTargetController(BotController& bot);

  // The current or last target; it stays set after the target is dropped.
  const RoomMemberPtr& Target() const { return target_; }
  bool TargetExists() const { return targetExists_; }
  bool TargetIsVisible() const { return targetIsVisible_; }
  void SetTargetIsVisible(bool visible) { targetIsVisible_ = visible; }
  // dot(bot forward, unit direction to the target), refreshed each frame while the target is seen.
  float Dot() const { return dot_; }

  // The patrol route being walked (GoToWaypoint), or null.
  Way* CurrentWay() { return way_ ? &*way_ : nullptr; }
  bool IsWayExist() const { return way_.has_value(); }
  void SetWay(Way way) { way_ = std::move(way); }

  // Takes `target`, clears the route, raises Set and then SomeoneSetTarget on the population's hub,
  // also when the target was already the same member.
  void SetTarget(const RoomMemberPtr& target);
  // Drops the target (it stays readable as Target()) and raises Reset.
  void ResetTarget();
  // ResetTarget when the target held is `member` (its death).
  void TryReset(const RoomMember& member);

  // Refreshes Dot while the target is visible; run every frame by the behaviour controller.
  void Update();
  // Knows nothing again, as a new bot's (its behaviour starting a respawned bot's life); raises
  // nothing.
  void Forget();

  Engine::Event<> Set;
  Engine::Event<> Reset;

 private:
  Engine::Ref<BotController> bot_;
  RoomMemberPtr target_;
  bool targetExists_ = false;
  bool targetIsVisible_ = false;
  float dot_ = 0.0f;
  std::optional<Way> way_;
};

}  // namespace Source::Scripts::AI
