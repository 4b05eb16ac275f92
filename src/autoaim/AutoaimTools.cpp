/*
 * Answers the aim assistance's yes-or-no and nearest-target questions without keeping any state.
 * The screen tests all measure from the same crosshair point, while the angle and ray tests work
 * in world space. Callers combine them: cheap filters first, then a choice among the remaining
 * rectangles, then the offset toward the chosen one.
 */
#include "autoaim/AutoaimTools.h"

#include <cmath>

#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsScene.h"

std::uint32_t AutoaimTools::AimMaskCommon() {
  namespace L = Engine::Physics::Layer;
  return (1u << L::Default) | (1u << L::Player) | (1u << L::HitBox);
}

bool AutoaimTools::InAngle(const AimView& view, const Engine::Vector3& direction) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length is refused along with zero, before the
  // division below.
  if (!(length > 0.0f)) return false;
  // Rounding can push the dot product just past 1, where acos would return NaN. With a field of
  // view of 60, directions less than 30 degrees off the axis pass.
  const float cosine = std::clamp(glm::dot(view.forward, direction / length), -1.0f, 1.0f);
  return std::acos(cosine) * Engine::Rad2Deg < view.fieldOfView * 0.5f;
}

bool AutoaimTools::IsAimInZone(const ScreenRect& rect, bool applyMultiplyer, float coef, const AimView& view) {
  const Engine::Vector2 aim = AimPoint(view);
  if (!applyMultiplyer) return rect.Contains(aim);
  // A 40 by 100 rectangle with a coefficient of 1.5 becomes a 150 by 150 square, so narrow targets
  // gain the most width.
  const float side = std::max(rect.width, rect.height) * coef;
  const Engine::Vector2 centre = rect.Centre();
  return ScreenRect{centre.x - side * 0.5f, centre.y - side * 0.5f, side, side}.Contains(aim);
}

bool AutoaimTools::IsTargetInAim(std::span<const RectPriority> targets, const AimView& view) {
  for (const RectPriority& target : targets) {
    if (TargetRectInMyAim(target.SimplePriorityZone, view)) return true;
  }
  return false;
}

bool AutoaimTools::PlayerIsVisibleForRay(const Engine::Vector3& origin, const Engine::Vector3& aimPoint,
                                         const Engine::GameObject& target) {
  const Engine::Vector3 toward = aimPoint - origin;
  if (!(Engine::SqrMagnitude(toward) > 0.0f)) return false;
  Engine::Physics::RaycastHit hit;
  if (!Engine::Physics::Raycast(origin, glm::normalize(toward), &hit, kVisibilityRayLength, AimMaskCommon(),
                                Engine::Physics::QueryTriggerInteraction::Ignore) ||
      !hit.collider) {
    return false;
  }
  // The ray reports a single collider, which may sit on a child such as a hit box, so its
  // ancestors are searched. A wall in front is what gets hit, and its chain does not lead to the
  // target.
  for (const Engine::Transform* t = &hit.collider->transform(); t; t = t->Parent()) {
    if (&t->gameObject() == &target) return true;
  }
  return false;
}

Engine::Vector2 AutoaimTools::CalculateDirection(const ScreenRect& rect, const AimView& view) {
  const Engine::Vector2 aim = AimPoint(view);
  const float horizontal = rect.Centre().x - aim.x;
  float vertical = 0.0f;
  // Y grows downward: a rectangle whose bottom is at 500 with the crosshair at 540 lies above it
  // and gives -40.
  if (rect.Bottom() < aim.y) {
    vertical = rect.Bottom() - aim.y;
  } else if (rect.y > aim.y) {
    vertical = rect.y - aim.y;
  }
  return {vertical, horizontal};
}

void AutoaimTools::GetTargetsForTweak(std::span<const RectPriority> targets, float radius, const AimView& view,
                                      std::vector<RectPriority>& out) {
  out.clear();
  const Engine::Vector2 aim = AimPoint(view);
  for (const RectPriority& target : targets) {
    const Engine::Vector2 offset = target.SimplePriorityZone.Centre() - aim;
    if (glm::dot(offset, offset) <= radius * radius) out.push_back(target);
  }
}

// The result points into the caller's storage, so it is valid only while that storage stays
// unchanged.
const RectPriority* AutoaimTools::GetNearestTarget(std::span<const RectPriority> targets, const AimView& view) {
  const Engine::Vector2 aim = AimPoint(view);
  const RectPriority* nearest = nullptr;
  float best = 0.0f;
  for (const RectPriority& target : targets) {
    const Engine::Vector2 offset = target.SimplePriorityZone.Centre() - aim;
    const float distanceSq = glm::dot(offset, offset);
    if (!nearest || distanceSq < best) {
      nearest = &target;
      best = distanceSq;
    }
  }
  return nearest;
}
