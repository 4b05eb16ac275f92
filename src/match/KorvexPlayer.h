#pragma once
// The record of one participant of the match (the player or a bot), found by name. Records are
// shared: the game manager keeps them by name and damage records name their dealer through them,
// so a record outlives the body it describes (`isAlive` says whether that body still fights).
#include <memory>
#include <string>

#include "match/MatchTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct KorvexPlayer {
  Engine::Ref<Engine::GameObject> Actor;        // the participant's body (root object)
  Engine::Ref<Engine::GameObject> AimPosition;  // the point others aim at (chest height)
  std::string Name;
  ::Team Team = ::Team::None;
  bool isRealPlayer = false;  // false for bots
  bool isAlive = true;
};

using KorvexPlayerPtr = std::shared_ptr<KorvexPlayer>;
