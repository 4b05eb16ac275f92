#include "botbody/BotWeapon.h"

#include "catalogue/ContentReader.h"
#include "catalogue/WeaponData.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/SharedCache.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "weapons/GunClips.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponModel.h"

void ReadFields(Catalogue::FieldReader& r, BotWeaponPlacement& out) {
  r.Required("Position", out.Position, Catalogue::Between(-2, 2));
  r.Required("Rotation", out.Rotation, Catalogue::Between(-360, 360));
}

std::string BotWeaponPlacement::AssetPath(int weaponId) { return std::string(kPathPrefix) + std::to_string(weaponId); }

bool BotWeaponPlacement::FromJson(const nlohmann::json& json, BotWeaponPlacement& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

namespace {

// The box a dropped weapon tumbles as: about the size of a long gun.
const Engine::Vector3 kDropBox{0.08f, 0.2f, 0.8f};

void LoadSounds(BotWeapon& weapon, int weaponId, GunType type) {
  GunClips clips;
  clips.Load(WeaponPresets::For(weaponId).sounds, type);
  weapon.FireSound = clips.fire;
  for (const auto& clip : clips.reload) {
    if (clip) weapon.ReloadSounds.push_back(clip);
  }
}

// The model's parts as one vertex-coloured mesh: a bot's weapon never moves its parts and is seen
// from afar, so one draw serves where the first-person model makes one per part.
Engine::Render::MeshPtr MergeParts(Engine::GameObject& object) {
  std::vector<Engine::Render::MeshRenderer*> parts;
  object.GetComponentsInChildren(parts, true);
  std::vector<Engine::Render::MeshPiece> pieces;
  pieces.reserve(parts.size());
  const glm::mat4 toModel = object.transform().WorldToLocal();
  for (Engine::Render::MeshRenderer* part : parts) {
    pieces.push_back({part->mesh.get(), toModel * part->transform().LocalToWorld(), part->material.color});
  }
  Engine::Render::MeshPtr merged = Engine::Render::MergeMeshes(pieces);
  // The pieces hold the parts' meshes until the merged one is made.
  for (Engine::Render::MeshRenderer* part : parts) Engine::Destroy(*part);
  return merged;
}

// Each weapon's merged model, shared by every bot that holds one while any does: a respawning bot
// then builds its weapon's points without generating and merging the parts again.
Engine::StaticState<Engine::SharedCache<int, Engine::Render::Mesh>> g_models("BotWeapon::models");

Engine::GameObject* Build(int weaponId) {
  const auto placement = Engine::Resources::Load<BotWeaponPlacement>(BotWeaponPlacement::AssetPath(weaponId));
  if (!placement) return nullptr;  // the loader logged why
  const zn_GunInfo& info = WeaponData::GetWeapon(weaponId);
  Engine::GameObject& object = Engine::GameObject::Create("P_BotWeapon_" + std::to_string(weaponId));
  auto& weapon = object.AddComponent<BotWeapon>();
  weapon.Position = placement->Position;
  weapon.Rotation = placement->Rotation;
  Engine::Render::MeshPtr model = g_models->Find(weaponId);
  const WeaponModelParts parts = BuildWeaponModel(object, WeaponLooks::For(weaponId, info.Type), Engine::Vector3(0.0f),
                                                  WeaponHands::PointsOnly, model ? WeaponMeshes::None : WeaponMeshes::Built);
  weapon.FirePoint = parts.muzzle;
  weapon.LeftHandPoint = parts.leftHand;
  weapon.GripPoint = parts.rightHand;
  if (!model) {
    model = MergeParts(object);
    g_models->Put(weaponId, model);
  }
  Engine::Render::Material material;
  material.useVertexColor = true;
  object.AddComponent<Engine::Render::MeshRenderer>(std::move(model), material);
  LoadSounds(weapon, weaponId, info.Type);
  // The body and collider only a drop uses: kinematic and without a collider until then.
  auto& body = object.AddComponent<Engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetMass(3.0f);
  auto& box = object.AddComponent<Engine::BoxCollider>();
  box.size = kDropBox;
  box.center = {0.0f, -0.05f, 0.3f};
  box.RefreshShape();
  box.SetEnabled(false);
  return &object;
}

Engine::GameObject* BuildFromPath(std::string_view suffix) {
  const std::optional<int> id = WeaponData::IdFromText(suffix);
  if (!id) {
    FDebug::LogError("[BotWeapon::Instantiate] no catalogue weapon '{0}'", suffix);
    return nullptr;
  }
  return Build(*id);
}

}  // namespace

void BotWeapon::RegisterTemplates() {
  Engine::Templates::Register(std::string(BotWeaponPlacement::kPathPrefix), BuildFromPath);
}

BotWeapon* BotWeapon::Instantiate(int weaponId) {
  if (!Engine::Templates::Has(BotWeaponPlacement::kPathPrefix)) RegisterTemplates();
  Engine::GameObject* object = Engine::Templates::Instantiate(BotWeaponPlacement::AssetPath(weaponId));
  return object ? object->GetComponent<BotWeapon>() : nullptr;
}

void BotWeapon::Drop() {
  transform().SetParent(nullptr, true);
  auto* body = gameObject().GetComponent<Engine::Rigidbody>();
  auto* box = gameObject().GetComponent<Engine::BoxCollider>();
  if (box) box->SetEnabled(true);
  if (body) {
    body->SetKinematic(false);
    const float strength = Engine::Random::Range(1.0f, 5.0f);
    body->AddForce((transform().Forward() + transform().Up()) * strength, Engine::Physics::ForceMode::Impulse);
  }
  Engine::Destroy(gameObject(), kDropLifetime);
}
