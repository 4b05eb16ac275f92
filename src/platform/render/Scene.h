#pragma once
// What one frame draws, independent of the object model: lists of (mesh, material, world
// matrix) per camera, the particles, and the UI draw list. Pointers are borrowed for the frame.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine::Render {

class ParticleSystem;
class UiDrawList;

struct DrawItem {
  const Mesh* mesh = nullptr;
  Material material;
  glm::mat4 world{1.0f};  // game (left-handed) world matrix
};

struct SceneList {
  std::vector<DrawItem> items;
  void Clear() { items.clear(); }
  void Add(const Mesh* mesh, const Material& material, const glm::mat4& world) { items.push_back({mesh, material, world}); }
};

struct Frame {
  glm::vec4 clearColor{0.62f, 0.70f, 0.80f, 1.0f};
  Lighting lighting;
  CameraParams camera;              // the player camera: world, particles
  const SceneList* world = nullptr;
  const ParticleSystem* particles = nullptr;
  // The weapon camera draws its own list over the world after clearing depth, so the gun in the
  // hands never sinks into walls; it has its own field of view.
  std::optional<CameraParams> weaponCamera;
  const SceneList* weapon = nullptr;
  // Set when the second camera clears to a colour of its own (a stand that shows one object over
  // a blank background) instead of drawing over the world.
  std::optional<glm::vec4> weaponClearColor;
  const UiDrawList* ui = nullptr;
};

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int particles = 0;
  int uiCommands = 0;
};

}  // namespace Engine::Render
