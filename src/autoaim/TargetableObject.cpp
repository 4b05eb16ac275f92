/*
 * Takes the zone sizes from the colliders in InitZones, then projects them around the origins'
 * present positions at each request, so a rectangle follows the moving body while its size stays
 * as last set.
 */
#include "autoaim/TargetableObject.h"

#include <algorithm>

namespace {

// A round collider under a non-uniform scale grows by its largest sideways factor.
float WidthScale(const Engine::Vector3& scale) { return std::max(scale.x, scale.z); }

}  // namespace

void TargetableObject::InitZones(int memberId) {
  Id = memberId;
  if (const Engine::CapsuleCollider* body = _colliderZoneBody.Get()) {
    const Engine::Vector3 scale = body->transform().LossyScale();
    _zoneBody = TargetZone(body->radius * WidthScale(scale), body->height * scale.y);
  }
  if (const Engine::SphereCollider* head = _colliderZoneHead.Get()) {
    const Engine::Vector3 scale = head->transform().LossyScale();
    // A sphere grows by the largest of all three factors: radius 0.1 under scale (1, 2, 1.5)
    // becomes 0.2, and the zone 0.4 high.
    const float radius = head->radius * std::max(WidthScale(scale), scale.y);
    _zoneHead = TargetZone(radius, 2.0f * radius);
  }
}

// A later InitZones replaces these sizes for a zone that has a collider.
void TargetableObject::SetZoneSizes(float bodyRadius, float bodyHeight, float headRadius) {
  _zoneBody = TargetZone(bodyRadius, bodyHeight);
  _zoneHead = TargetZone(headRadius, 2.0f * headRadius);
}

Engine::Vector3 TargetableObject::OriginOf(ZoneType type) const {
  if (type != ZoneType::Body) {
    if (const Engine::GameObject* head = _headOrigin.Get()) return head->transform().Position();
  }
  if (const Engine::GameObject* body = _bodyOrigin.Get()) return body->transform().Position();
  return transform().Position();
}

ScreenRect TargetableObject::GetScreenRect(ZoneType type, const AimView& view) const {
  return Zone(type).ScreenRectAt(OriginOf(type), view);
}

// Runs from the Died subscription made in Init; a repeated call leaves the same state.
void TargetableObject::SetDeath() {
  IsDead = true;
  if (Engine::CapsuleCollider* body = _colliderZoneBody.Get()) body->SetEnabled(false);
  if (Engine::SphereCollider* head = _colliderZoneHead.Get()) head->SetEnabled(false);
}
