#pragma once
// Builds a character's body from its layout: an object "Body" with one child per bone, each a
// box collider with a kinematic rigid body on `layer` joined to its parent bone, and a
// HumanoidBody and zn_PlayerAnimation that name the bones. The bones are siblings (not nested), so
// each limb of the ragdoll moves by its own body only. Visuals are the caller's to add.

#include "damage/CharacterBodyLayout.h"
#include "platform/core/GameObject.h"

Engine::GameObject& BuildCharacterBody(Engine::Transform& parent, const CharacterBodyLayout& layout, int layer);
