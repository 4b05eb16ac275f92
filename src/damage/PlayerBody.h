#pragma once
// Gives a player object (a root with its character capsule) what it needs to take damage: the
// health and armour components and the body with its hit boxes, built from the shipped layout.
#include "match/MatchTypes.h"
#include "platform/core/GameObject.h"

class zn_PlayerHealthManager;

zn_PlayerHealthManager& AddPlayerBody(Engine::GameObject& root, Team team);
