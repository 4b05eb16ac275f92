#pragma once
// The geometric questions of the aim assistance, on screen rectangles (pixels, y downward from the
// top) and the player's camera as an AimView. All cheap except PlayerIsVisibleForRay, which casts
// one ray; callers ask it last.
#include <cstdint>
#include <span>
#include <vector>

#include "autoaim/AimView.h"
#include "autoaim/TargetZone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// One target as the assist sees it this frame.
struct RectPriority {
  int TargetId = 0;  // the room member id of the bot; 0 for none
  ScreenRect SimplePriorityZone;
  ScreenRect MaxPriorityZone;
};

struct AutoaimTools {
  // The layers the visibility ray sees: the static world, the players and the bots' hit boxes
  // (the bots' bodies live on that layer here).
  static std::uint32_t AimMaskCommon();
  // Longest visibility ray, world units.
  static constexpr float kVisibilityRayLength = 100.0f;

  // The crosshair: the screen centre.
  static Engine::Vector2 AimPoint(const AimView& view) { return view.Centre(); }
  // Whether `direction` (from the camera) lies within half the camera's field of view of its forward axis.
  static bool InAngle(const AimView& view, const Engine::Vector3& direction);
  // Whether the crosshair lies in the rectangle, or with `applyMultiplyer` in the square of side
  // max(width, height) × coef around its centre. Half-open on the far edges.
  static bool IsAimInZone(const ScreenRect& rect, bool applyMultiplyer, float coef, const AimView& view);
  static bool TargetRectInMyAim(const ScreenRect& rect, const AimView& view) { return IsAimInZone(rect, false, 1.0f, view); }
  // Whether the crosshair lies on some target's own rectangle.
  static bool IsTargetInAim(std::span<const RectPriority> targets, const AimView& view);
  // Squared distances against limits: at most the limit's square passes.
  static bool TargetIsClose(float distanceToTargetSq, float maxDistance) {
    return distanceToTargetSq <= maxDistance * maxDistance;
  }
  static bool TargetInRangeOfWeapon(float distanceToTargetSq, float weaponRange) {
    return distanceToTargetSq <= weaponRange * weaponRange;
  }
  // A ray from `origin` toward `aimPoint`, kVisibilityRayLength long, hits `target` or one of its children.
  static bool PlayerIsVisibleForRay(const Engine::Vector3& origin, const Engine::Vector3& aimPoint,
                                    const Engine::GameObject& target);
  // (vertical, horizontal) pixels from the crosshair to the rectangle: horizontal from its centre;
  // vertical to its nearer edge when it lies wholly above or below the crosshair's row, else 0.
  static Engine::Vector2 CalculateDirection(const ScreenRect& rect, const AimView& view);
  // The targets whose rectangle centre lies within `radius` pixels of the crosshair, into `out`.
  static void GetTargetsForTweak(std::span<const RectPriority> targets, float radius, const AimView& view,
                                 std::vector<RectPriority>& out);
  // The target whose rectangle centre is nearest the crosshair (the first on a tie), or null.
  static const RectPriority* GetNearestTarget(std::span<const RectPriority> targets, const AimView& view);
};
