/*
 * Builds the visible, hittable body of a bot from two data sets: the layout says which bones exist
 * and how big they are, the template says how they are painted and which of them take hits. The
 * skeleton comes first, then a coloured box for each bone of the layout, then the hit box
 * components on the template's bones. The returned references let BotBuilder wire the health, the
 * animation and the ragdoll to the same objects.
 */
#include "botbody/BotBody.h"

#include "botbody/zn_AIHitBox.h"
#include "damage/CharacterBuilder.h"
#include "damage/HumanoidBody.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "platform/render/SharedPrimitives.h"

namespace {

Engine::Vector4 ColorOf(const BoneLayout& bone, BodyPaint paint, const SidePalette& palette) {
  switch (paint) {
    case BodyPaint::Uniform: return palette.uniform;
    case BodyPaint::Trousers: return palette.trousers;
    // A bone painted Own leaves the switch and keeps the colour its layout gives it, whatever the
    // side.
    case BodyPaint::Own: break;
  }
  return bone.color;
}

// A faint noise on every box, as on the weapons, so that flat faces read as cloth at a distance.
Engine::Render::Material ClothOf(Engine::Vector4 color) {
  Engine::Render::Material m;
  m.color = color;
  m.texture = Engine::Render::ProceduralTexture::Noise;
  // The noise's second colour is the first at 80 percent, so 0.5 becomes 0.4. Alpha is passed on
  // unscaled, so the darker patches are no more transparent than the rest.
  m.secondColor = {Engine::Vector3(color) * 0.8f, color.a};
  m.textureScale = 24.0f;
  return m;
}

}  // namespace

BotBodyParts BuildBotBody(Engine::GameObject& root, const BotTemplate& look, const CharacterBodyLayout& layout,
                          BotSide side) {
  BotBodyParts parts;
  Engine::GameObject& body = BuildCharacterBody(root.transform(), layout, Engine::Physics::Layer::HitBox);
  auto* humanoid = body.GetComponent<HumanoidBody>();
  parts.body = body;
  parts.bones = *humanoid;
  const SidePalette& palette = look.Palette(side);
  for (const BoneLayout& bone : layout.bones) {
    Engine::GameObject* object = humanoid->GetBoneTransform(bone.bone);
    object->AddComponent<Engine::Render::MeshRenderer>(Engine::Render::SharedPrimitives::Box(bone.size),
                                                       ClothOf(ColorOf(bone, look.PaintOf(bone.bone), palette)));
  }
  for (const BotHitBoxLayout& box : look.hitBoxes) {
    Engine::GameObject* object = humanoid->GetBoneTransform(box.bone);
    // A hit box needs a collider to be struck, so an entry whose bone or collider is missing is
    // left out, and parts.hitBoxes can be shorter than the template's list.
    if (!object || !object->GetComponent<Engine::Collider>()) continue;  // the content check names it
    object->SetTag(kBotHitBoxTag);
    auto& hitBox = object->AddComponent<zn_AIHitBox>();
    hitBox.isHead = box.isHead;
    hitBox.ID = box.ID;
    parts.hitBoxes.emplace_back(hitBox);
  }
  return parts;
}
