#pragma once
// One participant as the member registry sees it: its body, the point to aim at, name, team, id and
// whether it is alive, a bot, an ally of the player. The player's member carries the player's view
// id as its `Id`, which damage and hit attribution rely on.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct RoomMember {
  Engine::Ref<Engine::GameObject> Transform;
  Engine::Ref<Engine::GameObject> AimTarget;
  std::string Name;
  int Team = 0;  // a Team value
  int Id = 0;
  bool IsAlive = true;
  bool IsBot = false;
  bool IsPlayerAlly = false;

  void UpdateAfterSpawn(Engine::GameObject& body, Engine::GameObject& aimTarget) {
    Transform = body;
    AimTarget = aimTarget;
    IsAlive = true;
  }
};

using RoomMemberPtr = std::shared_ptr<RoomMember>;
