#pragma once
// The object-model side of rendering: a MeshRenderer draws a mesh with a material at its
// object's transform, a Camera looks from its object's transform. SceneCollector turns the
// enabled ones into the renderer's frame, so the renderer itself never sees game objects.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"
#include "platform/render/Scene.h"

namespace Engine::Render {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, const Material& material) : mesh(std::move(mesh)), material(material) {}

  MeshPtr mesh;
  Material material;

  // Whether a camera drew it in this frame or the one before. The scene collector marks what it
  // draws, so in a run that draws nothing (headless) nothing is visible.
  bool IsVisible() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneCollector;
  std::int64_t drawnFrame_ = std::numeric_limits<std::int64_t>::min();
};

// The lighting and sky of the scene being shown; the renderer reads the first one it finds.
class SceneLook : public Component {
 public:
  Lighting lighting;
  glm::vec4 clearColor{0.62f, 0.70f, 0.80f, 1.0f};
};

enum class CameraClear { Color, DepthOnly };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500.0f;
  // Cameras draw in increasing depth; the lowest is the world camera, the next one (usually
  // DepthOnly, with a narrower field of view) draws over it: the weapon camera.
  int depth = 0;
  // Color: the world camera clears to backgroundColor; a second camera set to Color clears the
  // world away too, DepthOnly draws over it.
  CameraClear clear = CameraClear::Color;
  glm::vec4 backgroundColor{0.62f, 0.70f, 0.80f, 1.0f};
  // Layers (bit n for layer n of the game object) this camera draws.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  CameraParams Params() const;
  // Projection against the current screen size (see SetScreenSize), as game code asks it.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The enabled camera tagged "MainCamera", else the enabled camera with the lowest depth.
  static Camera* Main();
  // The drawable size game code projects against; the app sets it every frame (the headless
  // game keeps a fixed size).
  static void SetScreenSize(const Viewport& viewport);
  static Viewport ScreenSize();

  void OnEnable() override;
  void OnDisable() override;
};

// Builds a frame from the enabled cameras and mesh renderers. Keeps its lists between frames so
// that a steady scene allocates nothing.
class SceneCollector {
 public:
  // Fills camera, world list and (when a second camera is enabled) the weapon camera and list.
  // Leaves particles, UI and lighting as they are in `frame`. False when no camera is enabled.
  bool Collect(Frame& frame);

 private:
  void Fill(const Camera& camera, SceneList& list);
  std::vector<Camera*> cameras_;
  SceneList world_, weapon_;
};

}  // namespace Engine::Render
