#pragma once
// What makes a bot a target of the player's aim assistance: its member id, whether it is dead, and
// its body and head zones, each a box sized from the bot's zone colliders and projected onto the
// screen on demand.
//
// Life: the bot builder adds it to the bot's root and fills the origins and colliders; the bot's
// controller calls Init(controller) when the bot is set up, which takes the member id and follows
// the bot's death. A dead target turns its zone colliders off and is never chosen again.
#include "autoaim/AimView.h"
#include "autoaim/TargetZone.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Components.h"

class TargetableObject : public Engine::Component {
 public:
  // Body = 0 is the only named value; any other value means the head zone.
  enum class ZoneType : int { Body = 0, Head = 1 };

  // Set by the bot builder. Unset origins fall back to the bot's root (the head's to the body's);
  // a zone without a collider takes the sizes of SetZoneSizes (none: a rectangle of no size).
  Engine::Ref<Engine::GameObject> _headOrigin;
  Engine::Ref<Engine::GameObject> _bodyOrigin;
  Engine::Ref<Engine::CapsuleCollider> _colliderZoneBody;
  Engine::Ref<Engine::SphereCollider> _colliderZoneHead;

  int Id = 0;  // the bot's room member id
  bool IsDead = false;

  // Called by the bot's controller when the bot is set up. `bot` offers Member() (the room member,
  // possibly null) and the event Died, raised once when the bot dies.
  template <class Bot>
  void Init(Bot& bot) {
    died_ = bot.Died.Subscribe([this](auto&) { SetDeath(); });
    IsDead = false;  // a respawned body is a target again
    InitZones(bot.Member() ? bot.Member()->Id : 0);
  }
  // Takes the member id and sizes the zones from their colliders (scaled as the colliders are);
  // a zone without a collider keeps the size SetZoneSizes gave it.
  void InitZones(int memberId);
  // Zone sizes for a body without zone colliders, metres: a body of `bodyRadius` and `bodyHeight`,
  // a head of `headRadius`.
  void SetZoneSizes(float bodyRadius, float bodyHeight, float headRadius);

  // The zone's box as the player's camera shows it.
  ScreenRect GetScreenRect(ZoneType type, const AimView& view) const;
  // The bot died: dead from now on, zone colliders off.
  void SetDeath();

  const TargetZone& Zone(ZoneType type) const { return type == ZoneType::Body ? _zoneBody : _zoneHead; }

 private:
  Engine::Vector3 OriginOf(ZoneType type) const;

  TargetZone _zoneBody;
  TargetZone _zoneHead;
  Engine::Subscription died_;
};
