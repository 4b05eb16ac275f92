/*
 * Assembles a bot from its template and returns a dead one to life on the same objects.
 * BuildOrRespawnBot picks the path: BuildBot creates the root, the body, the points and the
 * components and wires them together, while RespawnBot moves an existing root and resets what the
 * last life changed. Both paths apply the template's tuning through ApplyTemplate, then update the
 * room member, and call the controller's Init last, when everything it refers to is in place.
 */
#include "botbody/BotBuilder.h"

#include <optional>

#include "botbody/BotAimController.h"
#include "botbody/BotBody.h"
#include "botbody/BotGrenadeController.h"
#include "botbody/BotIKController.h"
#include "botbody/BotRagdoll.h"
#include "botbody/BotWeaponController.h"
#include "botbody/zn_AIAnimation.h"
#include "botbody/zn_AIHitBox.h"
#include "botbody/zn_AIShooterHealth.h"
#include "autoaim/TargetableObject.h"
#include "bots/BotBehaviourConfig.h"
#include "bots/BotController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "damage/CharacterBuilder.h"
#include "damage/HumanoidBody.h"
#include "match/zn_GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"

using Source::Scripts::AI::BotController;

namespace {

// Where a grenade leaves the hand, above the right shoulder.
const Engine::Vector3 kGrenadeRelease{0.3f, 1.75f, 0.1f};

// Makes an empty child at a local offset. It takes its parent's layer, so points under the root
// are on the AI layer and a point under a bone shares that bone's layer.
Engine::GameObject& Point(const char* name, Engine::GameObject& parent, Engine::Vector3 at) {
  Engine::GameObject& point = Engine::GameObject::Create(name, &parent.transform());
  point.SetLayer(parent.Layer());
  point.transform().SetLocalPosition(at);
  return point;
}

// A template naming a layout that cannot be loaded still yields a bot: the error is logged and the
// player's layout stands in. Build and respawn both come through here, so they settle on the same
// layout.
const CharacterBodyLayout& LayoutOf(const BotTemplate& look) {
  if (auto layout = Engine::Resources::Load<CharacterBodyLayout>(look.body)) return *layout;
  FDebug::LogError("[BotBuilder::BuildBot] the body layout '{0}' cannot be loaded; the player's is used", look.body);
  return CharacterBodyLayout::Instance();
}

void AddVoice(Engine::GameObject& root, zn_AIShooterHealth& health, const BotSounds& sounds) {
  auto& source = root.AddComponent<Engine::AudioSource>();
  source.playOnAwake = false;
  // Fully positional, so the bot's sounds come from where it stands and weaken between 2 and 60
  // units away.
  source.spatialBlend = 1.0f;
  source.minDistance = 2.0f;
  source.maxDistance = 60.0f;
  health.hitSource = source;
  health.bodyHit = Engine::Audio::Clips::Get(sounds.bodyHit);
  health.headHit = Engine::Audio::Clips::Get(sounds.headHit);
  health.bodyDie = Engine::Audio::Clips::Get(sounds.bodyDie);
  health.headDie = Engine::Audio::Clips::Get(sounds.headDie);
}

// The bot as a target of the player's aim assistance. Its zones are sized from a capsule around the
// body and a sphere around the head; the colliders only describe those shapes, so they stay off
// and neither stop bullets nor cost the physics world anything.
TargetableObject& AddAimTarget(Engine::GameObject& root, const HumanoidBody* bones, const BotTemplate& look) {
  // The zone's centre sits at half the height above the root: with a height of 1.8 it is at 0.9,
  // and the capsule reaches from 0 to 1.8.
  Engine::GameObject& zone = Point("BodyZone", root, {0.0f, look.agentHeight * 0.5f, 0.0f});
  auto& capsule = zone.AddComponent<Engine::CapsuleCollider>();
  capsule.radius = look.zoneRadius;
  capsule.height = look.agentHeight;
  capsule.SetEnabled(false);
  Engine::GameObject* head = bones ? bones->GetBoneTransform(HumanBodyBones::Head) : nullptr;
  auto& target = root.AddComponent<TargetableObject>();
  target._bodyOrigin = zone;
  target._colliderZoneBody = capsule;
  // Without a head bone the head fields stay unset and the bot can be targeted by its body zone
  // alone.
  if (head) {
    auto& sphere = Point("HeadZone", *head, {}).AddComponent<Engine::SphereCollider>();
    sphere.radius = look.headZoneRadius;
    sphere.SetEnabled(false);
    target._headOrigin = *head;
    target._colliderZoneHead = sphere;
  }
  return target;
}

void AddRig(BotIKController& rig, const BotRigWeights& weights) {
  rig._weight = weights.weight;
  rig._bodyWeight = weights.bodyWeight;
  rig._headWeight = weights.headWeight;
  rig._minLookDot = weights.minLookDot;
  rig._weightChangeSpeed = weights.weightChangeSpeed;
}

// The parts of a built bot that a respawn starts again.
struct BotPieces {
  Engine::NavMeshAgent& agent;
  BotAimController& aim;
  BotGrenadeController& grenades;
  BotIKController& rig;
  BotRagdoll& ragdoll;
};

// All or nothing: one missing part gives nullopt, which RespawnBot takes as a bot that has to be
// built anew.
std::optional<BotPieces> PiecesOf(Engine::GameObject& root) {
  auto* agent = root.GetComponent<Engine::NavMeshAgent>();
  auto* aim = root.GetComponent<BotAimController>();
  auto* grenades = root.GetComponent<BotGrenadeController>();
  auto* rig = root.GetComponent<BotIKController>();
  auto* ragdoll = root.GetComponent<BotRagdoll>();
  if (!agent || !aim || !grenades || !rig || !ragdoll) return std::nullopt;
  return BotPieces{*agent, *aim, *grenades, *rig, *ragdoll};
}

// The template's tuning of the parts a life may change (the grenades it throws), set at the build
// and again at every respawn.
void ApplyTemplate(const BotPieces& pieces, const BotTemplate& look) {
  pieces.aim.rotationSpeed = look.rotationSpeed;
  pieces.grenades.damage = look.grenade.damage;
  pieces.grenades.speed = look.grenade.speed;
  pieces.grenades.grenadesAmount = look.grenade.amount;
  AddRig(pieces.rig, look.rig);
}

// A fresh navigation agent at the root's place, as a new bot's: the last life's path and stop go
// with its agent, and so do the settings a life changes (the actions' stopping distance, the aim
// taking the turning over).
void RestartAgent(Engine::NavMeshAgent& agent) {
  // Switched off first, so the settings change while the agent is idle and switching it on starts
  // it afresh.
  agent.SetEnabled(false);
  agent.stoppingDistance = 0.0f;
  agent.updateRotation = true;
  agent.SetEnabled(true);
}

}  // namespace

// The team counts only in the team modes. There Team2 gives TeamTwo and any other value, None
// included, gives TeamOne; in FFA and MS the team is ignored.
BotSide BotSideFor(GameMode mode, Team team) {
  switch (mode) {
    case GameMode::FFA: return BotSide::FreeForAll;
    case GameMode::MS: return BotSide::Mission;
    default: return team == Team::Team2 ? BotSide::TeamTwo : BotSide::TeamOne;
  }
}

BotController& BuildBot(Source::Scripts::AI::BotsManager& manager, const Source::Scripts::AI::BotInitData& initData) {
  return BuildBot(manager, initData, Source::Scripts::AI::BotBehaviourConfig::Shipped());
}

BotController& BuildBot(Source::Scripts::AI::BotsManager& manager, const Source::Scripts::AI::BotInitData& initData,
                        const Source::Scripts::AI::BotBehaviourConfig& config) {
  const BotTemplate& look = BotTemplate::Instance();
  const CharacterBodyLayout& layout = LayoutOf(look);
  // The member may be null: the bot is then called "Bot", its team counts as None, and the member
  // update further down is skipped.
  const RoomMember* member = initData.RoomMember.get();
  const BotSide side = BotSideFor(manager.Members().Mode(), member ? static_cast<Team>(member->Team) : Team::None);

  Engine::GameObject& root = Engine::GameObject::Create(member ? member->Name : std::string("Bot"));
  root.SetLayer(Engine::Physics::Layer::AI);
  root.transform().SetPositionAndRotation(initData.SpawnPoint.Position, initData.SpawnPoint.Rotation);

  // Built before the components are added, because the health, the animation, the rig's points and
  // the ragdoll are given references into it.
  const BotBodyParts body = BuildBotBody(root, look, layout, side);
  Engine::GameObject& aimTarget = Point(zn_GameManager::kAimTargetName, root, {0.0f, look.aimTargetHeight, 0.0f});
  Engine::GameObject& viewPoint = Point("ViewPoint", root, {0.0f, look.viewPointHeight, 0.0f});
  // Hung under the body, unlike the other points here, so the weapon belongs to the model that
  // RespawnBot shows again and not to the bare root.
  Engine::GameObject& weaponContainer = Point("WeaponContainer", *body.body, {});
  Engine::GameObject& grenadePoint = Point("GrenadePoint", root, kGrenadeRelease);

  auto& agent = root.AddComponent<Engine::NavMeshAgent>();
  auto& bot = root.AddComponent<BotController>();
  auto& health = root.AddComponent<zn_AIShooterHealth>();
  auto& weapon = root.AddComponent<BotWeaponController>();
  auto& aim = root.AddComponent<BotAimController>();
  auto& grenades = root.AddComponent<BotGrenadeController>();
  auto& animation = root.AddComponent<zn_AIAnimation>();
  auto& rig = root.AddComponent<BotIKController>();
  auto& ragdoll = root.AddComponent<BotRagdoll>();

  // Has to run before weapon.audioSource is set below: it creates the source that the weapon
  // shares with the hit and death sounds.
  AddVoice(root, health, look.sounds);
  health.model = body.body;
  health.hitBoxes = body.hitBoxes;
  health.animator = animation;
  health.ragdoll = ragdoll;
  weapon.audioSource = health.hitSource;
  weapon.weaponContainer = weaponContainer;
  weapon.ikController = rig;
  weapon.animation = animation;
  grenades.animator = animation;
  grenades.firePoint = grenadePoint;
  animation.weaponContainer = weaponContainer;
  animation.rig = rig;
  // Binding needs the skeleton together with the layout it was built from, so the same layout
  // object is passed to both.
  if (const HumanoidBody* bones = body.bones.Get()) animation.Bind(*bones, layout, look.gait);
  ApplyTemplate({agent, aim, grenades, rig, ragdoll}, look);
  ragdoll.weaponContainer = weaponContainer;
  if (const HumanoidBody* bones = body.bones.Get()) {
    ragdoll.torso = bones->GetBoneTransform(HumanBodyBones::Spine);
    // Only bones that carry a rigidbody become limbs; the others are left out of the ragdoll's
    // list.
    for (const BoneLayout& bone : layout.bones) {
      if (Engine::GameObject* object = bones->GetBoneTransform(bone.bone)) {
        if (auto* limb = object->GetComponent<Engine::Rigidbody>()) ragdoll.limbs.emplace_back(*limb);
      }
    }
  }

  bot.Agent = agent;
  // These are plain pointers to components on the same root, so they are good only as long as the
  // root lives.
  bot.WeaponController = &weapon;
  bot.GrenadeController = &grenades;
  bot.HealthController = &health;
  bot.AnimationController = &animation;
  bot.AimController = &aim;
  bot.ikController = &rig;
  bot.targetableObject = AddAimTarget(root, body.bones.Get(), look);
  bot.AimTarget = aimTarget;
  bot.ViewPoint = viewPoint;
  // Set at the build alone. RespawnBot does not assign it again, so a configuration passed to
  // BuildBot is not replaced by the shipped one on that path.
  bot.behaviourConfig = config;
  // The member is pointed at this body and its aim point before Init; RespawnBot keeps the same
  // order.
  if (initData.RoomMember) initData.RoomMember->UpdateAfterSpawn(root, aimTarget);
  bot.Init(manager, initData);
  return bot;
}

// Takes an existing bot through a new life and returns the bot to use from then on. That is
// normally the one passed in, but a bot with parts missing or already being destroyed is replaced,
// so callers must go on with the returned reference and drop the old one.
BotController& RespawnBot(Source::Scripts::AI::BotsManager& manager, BotController& body,
                          const Source::Scripts::AI::BotInitData& initData) {
  Engine::GameObject& root = body.gameObject();
  const std::optional<BotPieces> pieces = PiecesOf(root);
  auto* health = root.GetComponent<zn_AIShooterHealth>();
  Engine::GameObject* model = health ? health->model.Get() : nullptr;
  // Tested before anything is changed, so a bot is either reset completely or left untouched and
  // replaced.
  if (!pieces || !model || root.IsDestroying()) {
    FDebug::LogError("[BotBuilder::RespawnBot] {0} is not a whole bot; a new one is built", root.Name());
    Engine::Destroy(root);
    return BuildBot(manager, initData);
  }
  const BotTemplate& look = BotTemplate::Instance();
  const RoomMember* member = initData.RoomMember.get();
  // A dead bot's object can carry a "(die)" mark in its name, so the member's plain name is
  // written back.
  if (member) root.SetName(member->Name);
  // Moved before RestartAgent runs, because the agent starts again wherever the root stands.
  root.transform().SetPositionAndRotation(initData.SpawnPoint.Position, initData.SpawnPoint.Rotation);
  // A blast of the launcher hid the body; the ragdoll left the limbs where they fell.
  model->SetActive(true);
  // The body is put back to its layout and the HitBox layer first, and only then does the ragdoll
  // stand up on it.
  RestoreLivingBody(*model, LayoutOf(look), Engine::Physics::Layer::HitBox);
  pieces->ragdoll.StandUp(*model);
  RestartAgent(pieces->agent);
  // Refills the grenades too: a bot that threw its last one starts the new life with the
  // template's amount.
  ApplyTemplate(*pieces, look);
  if (initData.RoomMember) initData.RoomMember->UpdateAfterSpawn(root, body.AimPoint());
  body.Init(manager, initData);
  return body;
}

// A null body means there is nothing to reuse, so a new bot is built with the shipped behaviour.
BotController& BuildOrRespawnBot(Source::Scripts::AI::BotsManager& manager,
                                 const Source::Scripts::AI::BotInitData& initData, BotController* body) {
  return body ? RespawnBot(manager, *body, initData) : BuildBot(manager, initData);
}
