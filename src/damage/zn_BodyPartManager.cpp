/*
 * Keeps a player's hit boxes while it lives and runs its body after death. Setup gives the
 * colliders of the standard bones an entry in HitBoxs and a zn_BodyPart that refers to it by
 * index. On death the body leaves its parent and falls as a ragdoll, which Update freezes once it
 * settles. For the local player a routine may then time the respawn; respawnAt_ is negative when
 * no countdown runs, and Update and OnDestroy go by it when they touch the HUD.
 */
#include "damage/zn_BodyPartManager.h"

#include "catalogue/GameData.h"
#include "damage/CharacterBuilder.h"
#include "damage/HumanoidBody.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "match/zn_UIReferences.h"
#include "platform/core/FDebug.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsScene.h"

namespace {

HumanoidBody* AnimatorOf(const zn_BodyPartManager& manager) {
  const zn_PlayerAnimation* animation = manager.PlayerAnimation.Get();
  return animation ? animation->m_Animator.Get() : nullptr;
}

// A game mode that is not found falls back to respawning after a delay.
PlayerDieSpawn RespawnRule() {
  const GameModesEnabled* mode = zn_GameData::InstanceOrDefaults().FindGameMode(zn_RoomSettings::currentGameMode());
  return mode ? mode->onPlayerDie : PlayerDieSpawn::SpawnAfterDelay;
}

// The match is over (or its manager gone): the summary is up and nobody comes back.
bool MatchFinishing() {
  const zn_GameManager* manager = zn_GameManager::Instance();
  return !manager || manager->GameState() == MatchState::Finishing;
}

}  // namespace

void zn_BodyPartManager::Awake() {
  if (!PlayerAnimation) PlayerAnimation = gameObject().GetComponent<zn_PlayerAnimation>();
  GetRigidBodys();
  if (!rigidBodys.empty()) SetKinematic(true);
}

void zn_BodyPartManager::Start() {
  // Boxes made earlier by a direct call, as AddPlayerBody does, are kept.
  if (HitBoxs.empty()) SetUpHitBoxes();
  SetThirdCharacter();
}

void zn_BodyPartManager::Update() {
  // The frozen_ flag lets the freeze happen once and stops the settling clocks afterwards.
  if (ragdolled_ && !frozen_ && settling_.Advance(rigidBodys, Engine::Time::DeltaTime())) {
    FreezeRagdoll(rigidBodys);
    frozen_ = true;
  }
  if (respawnAt_ < 0.0) return;
  if (MatchFinishing()) {
    StandDown();
    return;
  }
  if (auto* hud = zn_UIReferences::Instance()) {
    // Held at 0 because the body can outlast its time: when SpawnPlayer fails, it goes on waiting
    // for a spawn with respawnAt_ already past.
    hud->PlayerUI.SetRespawnCountdown(static_cast<float>(std::max(0.0, respawnAt_ - Engine::Time::GameTime())));
  }
}

void zn_BodyPartManager::OnDestroy() {
  // The subscribed callback captures this object, so it must not outlive it.
  waitingForSpawn_.Reset();
  if (respawnAt_ >= 0.0) {
    if (auto* hud = zn_UIReferences::Instance()) hud->PlayerUI.SetRespawnCountdown(-1.0f);
  }
}

void zn_BodyPartManager::SetUpHitBoxes() {
  HumanoidBody* animator = AnimatorOf(*this);
  if (!animator) return;
  // Emptying the list restarts the indices at 0, and CreateHitBox reuses a part that is already on
  // a bone, so setup can be repeated.
  HitBoxs.clear();
  std::vector<Engine::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  if (colliders.empty()) {
    FDebug::LogWarning("This player has not been ragdolled yet.");
    return;
  }
  for (HumanBodyBones bone : StandardHitBoxBones) CreateHitBox(bone);
  GetRigidBodys();
  SetThirdCharacter();
}

void zn_BodyPartManager::CreateHitBox(HumanBodyBones bone) {
  HumanoidBody* animator = AnimatorOf(*this);
  Engine::GameObject* boneObject = animator ? animator->GetBoneTransform(bone) : nullptr;
  Engine::Collider* collider = boneObject ? boneObject->GetComponent<Engine::Collider>() : nullptr;
  if (!collider) {
    FDebug::LogWarning("The bone: " + std::string(Engine::EnumName(bone)) + " doesn't have a collider.");
    return;
  }
  boneObject->SetLayer(Engine::Physics::Layer::Player);
  collider->RefreshLayer();
  boneObject->SetTag(std::string(HitBoxTag));
  HitBoxs.push_back({bone, bone == HumanBodyBones::Head ? HeadMultiplier : 1.0f, collider});
  auto& part = boneObject->GetOrAddComponent<zn_BodyPart>();
  part.BodyManager = this;
  // The index is taken after the push, so the third box gets 2. Removing or reordering entries
  // later would leave parts pointing at the wrong box.
  part.HitBoxIdentifier = static_cast<int>(HitBoxs.size()) - 1;
  part.HealtScript = gameObject().GetComponentInParent<zn_PlayerHealthManager>();
}

void zn_BodyPartManager::RegisterHitBox(const BodyHitBox& hitBox) { HitBoxs.push_back(hitBox); }

const BodyHitBox* zn_BodyPartManager::GetHitBox(int identifier) const {
  if (identifier < 0 || identifier >= static_cast<int>(HitBoxs.size())) return nullptr;
  // Points into the vector, so adding a box or running setup again can invalidate it; use it at
  // once and do not store it.
  return &HitBoxs[static_cast<std::size_t>(identifier)];
}

void zn_BodyPartManager::GetRigidBodys() {
  std::vector<Engine::Rigidbody*> found;
  gameObject().GetComponentsInChildren(found, true);
  rigidBodys.assign(found.begin(), found.end());
}

void zn_BodyPartManager::SetKinematic(bool kinematic) {
  for (const auto& body : rigidBodys) {
    if (auto* rigidbody = body.Get()) rigidbody->SetKinematic(kinematic);
  }
}

void zn_BodyPartManager::SetThirdCharacter() {
  HumanoidBody* animator = AnimatorOf(*this);
  if (!animator) return;
  RightHand = animator->GetBoneTransform(HumanBodyBones::RightHand);
  PelvisBone = animator->GetBoneTransform(HumanBodyBones::Hips);
}

void zn_BodyPartManager::SetLocalRagdoll(Engine::Vector3 hitPos, Engine::GameObject* netRoot, Engine::Vector3 velocity,
                                         bool isExplosion) {
  gameObject().SetActive(true);
  Velocity = velocity;
  if (auto* hand = RightHand.Get(); hand && netRoot) netRoot->transform().SetParent(&hand->transform(), false);
  // Passing false for autoDestroy makes the fall use the velocity stored above and leaves the
  // body's removal to the branches below.
  Ragdolled(hitPos, isExplosion, false);
  // Under this rule no countdown starts: the kill camera display is closed and the body goes after
  // a fixed time.
  if (RespawnRule() == PlayerDieSpawn::SpawnAfterRoundFinish) {
    if (auto* hud = zn_UIReferences::Instance()) hud->OnKillCam(false, "", 0);
    Engine::Destroy(gameObject(), RemoveAfterRoundSeconds);
  } else {
    StartRoutine(RespawnCountdown());
  }
}

void zn_BodyPartManager::Ragdolled(Engine::Vector3 hitPos, bool isExplosion, bool autoDestroy) {
  // Detached with its world position kept, so the body stays where it died whatever happens to the
  // player's object.
  transform().SetParent(nullptr, true);
  zn_PlayerAnimation* animation = PlayerAnimation.Get();
  if (HumanoidBody* animator = AnimatorOf(*this)) animator->SetEnabled(false);
  // A body that removes itself takes the speed last set on its animation component, if it has one;
  // otherwise the velocity given to SetLocalRagdoll is used. It is read here because the component
  // is destroyed below.
  const Engine::Vector3 velocity = autoDestroy && animation ? animation->velocity : Velocity;
  RagdollRelease release;
  if (ApplyVelocityToRagdoll) release.velocity = velocity;
  if (isExplosion) release.blastAt = hitPos;
  ReleaseRagdoll(rigidBodys, release);
  if (animation) Engine::Destroy(*animation);
  ragdolled_ = true;
  if (autoDestroy) Engine::Destroy(gameObject(), RemoveRemoteBodySeconds);
}

void zn_BodyPartManager::IgnorePlayerCollider() {
  zn_GameManager* manager = zn_GameManager::Instance();
  Engine::GameObject* player = manager ? manager->LocalPlayer.Get() : nullptr;
  auto* capsule = player ? player->GetComponent<Engine::CharacterController>() : nullptr;
  if (capsule) IgnoreCollisionsWith(*capsule);
}

void zn_BodyPartManager::IgnoreCollisionsWith(Engine::Collider& other) {
  // Covers only the boxes present now, so this has to be called after SetUpHitBoxes.
  for (const BodyHitBox& box : HitBoxs) {
    if (auto* collider = box.collider.Get()) Engine::Physics::IgnoreCollision(*collider, other);
  }
}

void zn_BodyPartManager::DisableLocalRagdoll() {
  for (const BodyHitBox& box : HitBoxs) {
    if (auto* collider = box.collider.Get()) collider->SetEnabled(false);
  }
  // Without colliders, dynamic limbs would fall through the world, so the bodies are made
  // kinematic as well.
  SetKinematic(true);
}

// Splits the respawn time into thirds: with 6 seconds, the fade starts after 4 and the spawn is
// tried at 6. The match may end during either wait, so its state is checked again after each one.
Engine::Routine zn_BodyPartManager::RespawnCountdown() {
  const float third = zn_GameData::InstanceOrDefaults().PlayerRespawnTime / 3.0f;
  respawnAt_ = Engine::Time::GameTime() + 3.0 * third;
  co_await Engine::WaitSeconds(2.0f * third);
  if (!MatchFinishing()) {
    if (auto* hud = zn_UIReferences::Instance()) {
      hud->FinalFade(true, false, 1.0f);
      respawnFadeShown_ = true;
    }
  }
  co_await Engine::WaitSeconds(third);
  // A player brought back behind the summary would stand in a finished match, be shot at and
  // show a live HUD under the panel.
  if (MatchFinishing()) co_return;
  zn_GameManager* manager = zn_GameManager::Instance();
  // When the spawn does not succeed, the body and its countdown stay until the local player's
  // spawn event arrives, and are removed then.
  if (manager && manager->SpawnPlayer(RespawnTeam)) {
    RemoveDeadBody();
    co_return;
  }
  waitingForSpawn_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] {
    waitingForSpawn_.Reset();
    RemoveDeadBody();
  });
}

// Ends the countdown but leaves the body lying. Setting respawnAt_ negative keeps Update from
// calling this again each frame, and the routine, if still waiting, stops at its own check of the
// match.
void zn_BodyPartManager::StandDown() {
  respawnAt_ = -1.0;
  if (auto* hud = zn_UIReferences::Instance()) {
    hud->OnKillCam(false, "", 0);
    hud->PlayerUI.SetRespawnCountdown(-1.0f);
    if (respawnFadeShown_) hud->FinalFade(false, false, 0.0f);  // the match's own fade is not ours
  }
  respawnFadeShown_ = false;
}

// Clears everything the death put up, the kill camera, countdown and fade, before the body goes.
// With respawnAt_ negative, OnDestroy leaves the HUD alone.
void zn_BodyPartManager::RemoveDeadBody() {
  if (auto* camera = KillCameraCache.Get()) Engine::Destroy(*camera);
  respawnAt_ = -1.0;
  if (auto* hud = zn_UIReferences::Instance()) {
    hud->OnKillCam(false, "", 0);
    hud->PlayerUI.SetRespawnCountdown(-1.0f);
    hud->FinalFade(false, false, 0.0f);
  }
  Engine::Destroy(gameObject());
}
