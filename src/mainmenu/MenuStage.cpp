/*
 * Builds the menu's backdrop in one pass: lighting, two props, the character and the camera. The
 * camera is placed from the character's CameraPoint, so the character has to exist first.
 */
#include "mainmenu/MenuStage.h"

#include "mainmenu/MainMenuModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Layers.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"

namespace Source::Scripts::UI {

namespace {

using Engine::Render::Material;

void AddProp(const char* name, Engine::Render::MeshPtr mesh, const Material& material, const Engine::Vector3& position) {
  Engine::GameObject& prop = Engine::GameObject::Create(name);
  prop.transform().SetPosition(position);
  prop.AddComponent<Engine::Render::MeshRenderer>(std::move(mesh), material);
}

}  // namespace

void BuildMenuStage() {
  auto& look = Engine::GameObject::Create("Environment").AddComponent<Engine::Render::SceneLook>();
  look.lighting.sun.direction = {-0.4f, -0.8f, 0.45f};
  look.lighting.ambient = {0.30f, 0.32f, 0.38f};
  look.lighting.fog = false;
  look.clearColor = {0.09f, 0.10f, 0.13f, 1.0f};

  Material platform;
  platform.color = {0.20f, 0.22f, 0.27f, 1.0f};
  platform.texture = Engine::Render::ProceduralTexture::Checker;
  platform.secondColor = {0.16f, 0.18f, 0.22f, 1.0f};
  platform.textureScale = 2.0f;
  // Lowered by half its 0.12 height, so the top face lies at height 0, under the character's feet.
  AddProp("Platform", Engine::Render::Primitives::Cylinder(1.4f, 0.12f, 48), platform, {0.0f, -0.06f, 0.0f});
  Material wall;
  wall.color = {0.13f, 0.14f, 0.18f, 1.0f};
  wall.texture = Engine::Render::ProceduralTexture::Noise;
  wall.secondColor = {0.10f, 0.11f, 0.14f, 1.0f};
  AddProp("Backdrop", Engine::Render::Primitives::Box({14.0f, 8.0f, 0.2f}), wall, {0.0f, 3.0f, 3.5f});

  Engine::GameObject& character = Engine::GameObject::Create("MenuCharacter");
  // Turned three quarters toward the camera, so the held weapon shows its side.
  character.transform().SetEulerAngles({0.0f, 150.0f, 0.0f});
  // The component's Awake sets CameraPoint, which the camera lines below depend on.
  auto& model = character.AddComponent<MainMenuModel>();

  Engine::GameObject& eye = Engine::GameObject::Create("MenuCamera");
  eye.SetTag("MainCamera");
  // For a character at the origin CameraPoint is (0, 1.35, 0), so the camera stands at (0, 1.5,
  // -3.6) and looks along +Z, slightly down.
  eye.transform().SetPosition(model.CameraPoint + Engine::Vector3(0.0f, 0.15f, -3.6f));
  eye.transform().SetForward(glm::normalize(model.CameraPoint - eye.transform().Position()));
  auto& camera = eye.AddComponent<Engine::Render::Camera>();
  camera.fieldOfView = 38.0f;
  // Clears one bit and keeps the rest: a layer numbered 3 would give 0xFFFFFFF7.
  camera.cullingMask = ~(1u << Engine::Physics::Layer::Weapon);  // stages that show a weapon on their own draw that layer
}

}  // namespace Source::Scripts::UI
