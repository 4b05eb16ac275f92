/*
 * Picks an enemy to assist the aim toward and turns its screen offset into a small rotation for
 * the frame. Enemies are gathered into a shared scratch list, which SelectVisible filters into
 * targets and then empties. CalculateAutoAim chooses one of those targets, holds on to it for a
 * limited time so that the assist does not jump between enemies, and passes it to Pull for the
 * strength and direction.
 */
#include "autoaim/PlayerAutoAim.h"

#include <algorithm>
#include <cmath>

#include "autoaim/TargetableObject.h"
#include "match/zn_GameManager.h"

void PlayerAutoAim::GetVisibleTargets(std::vector<RectPriority>& list, const AimFrame& frame) {
  if (const zn_GameManager* game = zn_GameManager::Instance()) {
    game->GetNonTeamMatePlayers(true, enemies_);
  } else {
    // Without a game manager the filter then runs over nobody and the caller gets an empty list.
    enemies_.clear();
  }
  SelectVisible(list, frame);
}

// Expects enemies_ to be filled just before the call and leaves it empty on both ways out, so a
// second call without refilling finds no one.
void PlayerAutoAim::SelectVisible(std::vector<RectPriority>& list, const AimFrame& frame) {
  list.clear();
  if (!frame.weaponReady) {
    enemies_.clear();
    return;
  }
  const AimView& view = frame.view;
  // Extra distance extends the weapon's range, but the sum is cut at kMaxTargetDistance.
  const float reach = std::min(kMaxTargetDistance, settings_.ExtraAimDistance + frame.weaponRange);
  for (const KorvexPlayerPtr& enemy : enemies_) {
    const Engine::GameObject* body = enemy->Actor.Get();
    if (!enemy->isAlive || !body) continue;
    const Engine::Vector3 toward = body->transform().Position() - view.position;
    if (!AutoaimTools::TargetIsClose(Engine::SqrMagnitude(toward), reach)) continue;
    if (!AutoaimTools::InAngle(view, toward)) continue;
    const auto* target = body->GetComponent<TargetableObject>();
    if (!target || target->IsDead) continue;
    const ScreenRect rect = target->GetScreenRect(TargetableObject::ZoneType::Body, view);
    if (!AutoaimTools::IsAimInZone(rect, true, kVisibleZoneCoef, view)) continue;
    const Engine::GameObject* aim = enemy->AimPosition.Get();
    // Bodies without an aim position are tested at their own origin instead.
    const Engine::Vector3 aimPoint = aim ? aim->transform().Position() : body->transform().Position();
    if (!AutoaimTools::PlayerIsVisibleForRay(view.position, aimPoint, *body)) continue;
    // Both zones receive the same body rectangle, so choosing by one and pulling by the other
    // refer to the same area.
    list.push_back({target->Id, rect, rect});
  }
  // The records are not needed past this call; dropping them keeps no participant alive.
  enemies_.clear();
}

void PlayerAutoAim::UpdateCurrentTarget(const RectPriority& target) {
  _currentTarget = target;
  _followingTargetTime = TIME_TO_SWAP_TARGET;
}

Engine::Vector3 PlayerAutoAim::CalculateAutoAim(Engine::Vector2 inputDir, const AimFrame& frame) {
  // The hold is judged by the time left before this frame's deduction: with 0.01 s left and a
  // 0.016 s frame, the current target is still held for this frame. Deducting ahead of the early
  // returns lets the hold run out even while there are no enemies.
  const float following = _followingTargetTime;
  _followingTargetTime -= frame.deltaTime;
  const zn_GameManager* game = zn_GameManager::Instance();
  if (!game) return {};
  game->GetNonTeamMatePlayers(true, enemies_);
  if (enemies_.empty()) return {};
  SelectVisible(_availableTargets, frame);
  const AimView& view = frame.view;
  const RectPriority* candidate = nullptr;
  bool tweak = false;
  // A target under the crosshair wins outright; the wider search around it runs only when there is
  // none.
  if (AutoaimTools::IsTargetInAim(_availableTargets, view)) {
    candidate = AutoaimTools::GetNearestTarget(_availableTargets, view);
  } else {
    const float radius = settings_.TweakZoneWidth * static_cast<float>(view.width) * kTweakZoneUnit;
    AutoaimTools::GetTargetsForTweak(_availableTargets, radius, view, tweakTargets_);
    candidate = AutoaimTools::GetNearestTarget(tweakTargets_, view);
    tweak = candidate != nullptr;
  }
  RectPriority chosen;
  if (candidate) {
    chosen = *candidate;
  } else {
    if (following <= 0.0f) return {};
    // Still following: the current target as this frame sees it, or nobody once it is out of sight.
    const auto seen = std::find_if(_availableTargets.begin(), _availableTargets.end(),
                                   [&](const RectPriority& t) { return t.TargetId == _currentTarget.TargetId; });
    // If the held target is not seen, chosen keeps the id 0, and the comparison below ends the
    // frame without assist for any held id other than 0.
    if (seen != _availableTargets.end()) chosen = *seen;
  }
  // A competing target gets no assist while the current one is held.
  if (following > 0.0f && chosen.TargetId != _currentTarget.TargetId) return {};
  // Renews the full hold on each frame that gets this far, so the time runs down only over frames
  // that returned earlier.
  UpdateCurrentTarget(chosen);
  return Pull(inputDir, chosen, tweak, frame);
}

Engine::Vector3 PlayerAutoAim::Pull(Engine::Vector2 inputDir, const RectPriority& target, bool tweak,
                                    const AimFrame& frame) const {
  const AimView& view = frame.view;
  const ScreenRect& rect = target.MaxPriorityZone;
  float strength = 0.0f;
  // Tested ahead of tweak, so a target found by the wider search still gets the sticking strength
  // once the crosshair is inside this square.
  if (AutoaimTools::IsAimInZone(rect, true, kStickingZoneCoef, view)) {
    strength = settings_.StickingCoefficient;
  } else if (tweak) {
    strength = settings_.TweakCoefficient;
  } else {
    float k = 1.0f;
    if (glm::length(inputDir) >= kStillInput) {
      // The angle between the steering and the rectangle's centre point, as the tuning expects.
      const Engine::Vector2 centre = rect.Centre();
      float theta = 0.0f;
      if (glm::length(centre) > 0.0f) {
        const float cosine = std::clamp(glm::dot(inputDir, centre) / (glm::length(inputDir) * glm::length(centre)), -1.0f, 1.0f);
        theta = std::acos(cosine) * Engine::Rad2Deg;
      }
      // An angle of 45 degrees gives half the strength, 90 or more gives all of it. Input below
      // kStillInput skips this and keeps the factor at 1.
      k = std::min(std::fabs(theta) / 90.0f, 1.0f);
    }
    strength = settings_.StickingCoefficient * k;
  }
  const Engine::Vector2 direction = AutoaimTools::CalculateDirection(rect, view);
  // The offset vanishes when the crosshair is level with the rectangle and on its centre column,
  // so there is nothing left to correct.
  if (glm::dot(direction, direction) < 1e-10f) return {};
  const float s = strength * kOutputScale * frame.deltaTime;
  // Frame time is already part of s, so this limits the turn per call, not per second.
  const float cap = settings_.MaxAimSpeed;
  return {std::clamp(direction.x / static_cast<float>(view.width) * s, -cap, cap),
          std::clamp(direction.y / static_cast<float>(view.height) * s, -cap, cap), 0.0f};
}
