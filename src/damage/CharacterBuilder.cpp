#include "damage/CharacterBuilder.h"

#include "damage/HumanoidBody.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"

namespace {

void AddJoint(Engine::GameObject& boneObject, const BoneLayout& bone, Engine::Rigidbody& parentBody) {
  auto& joint = boneObject.AddComponent<Engine::CharacterJoint>();
  joint.connectedBody = parentBody;
  joint.kind = bone.joint.kind;
  joint.anchor = bone.joint.anchor - bone.center;  // bones are not turned against the body
  joint.axis = bone.joint.axis;
  joint.swingLimit = bone.joint.swingLimit;
  joint.twistLimit = bone.joint.twistLimit;
  joint.minAngle = bone.joint.minAngle;
  joint.maxAngle = bone.joint.maxAngle;
}

}  // namespace

Engine::GameObject& BuildCharacterBody(Engine::Transform& parent, const CharacterBodyLayout& layout, int layer) {
  Engine::GameObject& body = Engine::GameObject::Create("Body", &parent);
  body.SetLayer(layer);
  auto& humanoid = body.AddComponent<HumanoidBody>();
  for (const BoneLayout& bone : layout.bones) {
    Engine::GameObject& boneObject = Engine::GameObject::Create(std::string(Engine::EnumName(bone.bone)), &body.transform());
    boneObject.SetLayer(layer);
    boneObject.transform().SetLocalPosition(bone.center);
    // The rigid body first, so that its body is made with it: thin limbs falling as a ragdoll
    // need continuous collision not to pass through the floor.
    auto& rigidbody = boneObject.AddComponent<Engine::Rigidbody>();
    rigidbody.continuousCollision = true;
    // Bot hit boxes meet only projectiles: a grenade bounces off a limb as off a wall, without the
    // limb's swing, and the step spends nothing on the limbs that every living bot moves every
    // step. Limbs on other layers keep their motion (they meet triggers and the living).
    rigidbody.carriesMotion = layer != Engine::Physics::Layer::HitBox;
    rigidbody.SetKinematic(true);
    rigidbody.SetMass(bone.mass);
    rigidbody.SetDrag(0.1f, 0.5f);
    auto& box = boneObject.AddComponent<Engine::BoxCollider>();
    box.size = bone.size;
    box.RefreshShape();
    if (const auto parentBone = Engine::EnumFromName<HumanBodyBones>(bone.parent)) {
      if (Engine::GameObject* parentObject = humanoid.GetBoneTransform(*parentBone)) {
        AddJoint(boneObject, bone, *parentObject->GetComponent<Engine::Rigidbody>());
      }
    }
    humanoid.SetBone(bone.bone, boneObject);
  }
  for (const BoneAlias& alias : layout.aliases) {
    if (Engine::GameObject* target = humanoid.GetBoneTransform(alias.sameAs)) humanoid.SetBone(alias.bone, *target);
  }
  return body;
}

void ReleaseRagdoll(const std::vector<Engine::Ref<Engine::Rigidbody>>& bodies, const RagdollRelease& release) {
  for (const auto& body : bodies) {
    Engine::Rigidbody* rigidbody = body.Get();
    if (!rigidbody) continue;
    rigidbody->gameObject().SetLayer(Engine::Physics::Layer::Ragdoll);
    if (auto* collider = rigidbody->gameObject().GetComponent<Engine::Collider>()) collider->RefreshLayer();
    rigidbody->SetKinematic(false);
    rigidbody->SetUseGravity(true);
    if (release.velocity) rigidbody->SetVelocity(*release.velocity);
    if (release.blastAt) {
      rigidbody->AddExplosionForce(RagdollRelease::kBlastForce, *release.blastAt, RagdollRelease::kBlastRadius);
    }
  }
}

void FreezeRagdoll(const std::vector<Engine::Ref<Engine::Rigidbody>>& bodies) {
  // Joints first: a joint left on a body that turned static would pin its partner.
  for (const auto& body : bodies) {
    if (const Engine::Rigidbody* rigidbody = body.Get()) {
      if (auto* joint = rigidbody->gameObject().GetComponent<Engine::CharacterJoint>()) joint->SetEnabled(false);
    }
  }
  for (const auto& body : bodies) {
    if (Engine::Rigidbody* rigidbody = body.Get()) rigidbody->SetEnabled(false);
  }
}

void RestoreLivingBody(Engine::GameObject& body, const CharacterBodyLayout& layout, int layer) {
  const auto* humanoid = body.GetComponent<HumanoidBody>();
  if (!humanoid) return;
  for (const BoneLayout& bone : layout.bones) {
    Engine::GameObject* boneObject = humanoid->GetBoneTransform(bone.bone);
    if (!boneObject) continue;
    // The pose first, so that the body is made again where the living bone stands.
    boneObject->SetLayer(layer);
    boneObject->transform().SetLocalPosition(bone.center);
    boneObject->transform().SetLocalRotation(Engine::Identity());
    if (auto* collider = boneObject->GetComponent<Engine::Collider>()) collider->RefreshLayer();
    if (auto* rigidbody = boneObject->GetComponent<Engine::Rigidbody>()) {
      rigidbody->SetKinematic(true);
      rigidbody->SetEnabled(true);
      rigidbody->SetVelocity(Engine::Vector3(0.0f));
      rigidbody->SetAngularVelocity(Engine::Vector3(0.0f));
    }
    if (auto* joint = boneObject->GetComponent<Engine::CharacterJoint>()) joint->SetEnabled(true);
  }
}
