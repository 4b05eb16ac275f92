/*
 * Assembles a player that can be hurt: armour and health go on the root, then the body is built
 * beneath it and given its animation component and hit boxes, with references tying the parts
 * together.
 */
#include "damage/PlayerBody.h"

#include "damage/ArmorManager.h"
#include "damage/CharacterBuilder.h"
#include "damage/HumanoidBody.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"

zn_PlayerHealthManager& AddPlayerBody(Engine::GameObject& root, Team team) {
  auto& armor = root.AddComponent<ArmorManager>();
  auto& health = root.AddComponent<zn_PlayerHealthManager>();
  health.thisPlayerTeam = team;
  health._armor = armor;
  Engine::GameObject& body = BuildCharacterBody(root.transform(), CharacterBodyLayout::Instance(), Engine::Physics::Layer::Player);
  // The manager finds the bones through this component, so it has to exist before SetUpHitBoxes,
  // which otherwise returns without making a box.
  body.AddComponent<zn_PlayerAnimation>().m_Animator = *body.GetComponent<HumanoidBody>();
  auto& manager = body.AddComponent<zn_BodyPartManager>();
  manager.SetUpHitBoxes();
  health.BodyManager = manager;
  // The capsule walks through its own hit boxes.
  if (auto* capsule = root.GetComponent<Engine::CharacterController>()) manager.IgnoreCollisionsWith(*capsule);
  return health;
}
