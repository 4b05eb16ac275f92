#include "platform/render/Components.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Engine::Render {

namespace {
// Enabled renderers and cameras: they add themselves in OnEnable and leave in OnDisable (which
// also runs before destruction), so the lists never hold a dead component.
struct Registry {
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  Viewport screen{1920, 1080};
};
StaticState<Registry> registry("Render::Registry");

template <class T>
void Remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();  // order does not matter
  list.pop_back();
}
}  // namespace

bool MeshRenderer::IsVisible() const { return drawnFrame_ >= Time::FrameCount() - 1; }

void MeshRenderer::OnEnable() { registry->renderers.push_back(this); }
void MeshRenderer::OnDisable() { Remove(registry->renderers, this); }
void Camera::OnEnable() { registry->cameras.push_back(this); }
void Camera::OnDisable() { Remove(registry->cameras, this); }

CameraParams Camera::Params() const {
  CameraParams p;
  p.position = transform().Position();
  p.rotation = transform().Rotation();
  p.fieldOfView = fieldOfView;
  p.nearClip = nearClipPlane;
  p.farClip = farClipPlane;
  return p;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return Render::WorldToScreenPoint(Params(), registry->screen, world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  return Render::WorldToViewportPoint(Params(), registry->screen.Aspect(), world);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const { return Render::ScreenPointToRay(Params(), registry->screen, screen); }

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : registry->cameras) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

void Camera::SetScreenSize(const Viewport& viewport) {
  registry->screen = {std::max(viewport.width, 1), std::max(viewport.height, 1)};
}
Viewport Camera::ScreenSize() { return registry->screen; }

void SceneCollector::Fill(const Camera& camera, SceneList& list) {
  list.Clear();
  // Only what the camera can see is drawn: with many bodies of many parts in a battle, most parts
  // are behind the player or beside the view.
  const Frustum frustum(ViewProjection(camera.Params(), registry->screen.Aspect()));
  for (MeshRenderer* r : registry->renderers) {
    if (!r->mesh) continue;
    const int layer = r->gameObject().Layer();
    if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
    const glm::mat4& world = r->transform().LocalToWorld();
    if (!frustum.MayShow(r->mesh->BoundsMin(), r->mesh->BoundsMax(), world)) continue;
    list.Add(r->mesh.get(), r->material, world);
    r->drawnFrame_ = Time::FrameCount();
  }
}

bool SceneCollector::Collect(Frame& frame) {
  cameras_.assign(registry->cameras.begin(), registry->cameras.end());
  // Stable by depth, by insertion: there are a handful of cameras, and std::stable_sort would take
  // a temporary buffer from the heap every frame.
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  }
  frame.world = nullptr;
  frame.weapon = nullptr;
  frame.weaponCamera.reset();
  frame.weaponClearColor.reset();
  if (cameras_.empty()) return false;
  const Camera& main = *cameras_[0];
  frame.camera = main.Params();
  frame.clearColor = main.backgroundColor;
  Fill(main, world_);
  frame.world = &world_;
  if (cameras_.size() > 1) {
    frame.weaponCamera = cameras_[1]->Params();
    if (cameras_[1]->clear == CameraClear::Color) frame.weaponClearColor = cameras_[1]->backgroundColor;
    Fill(*cameras_[1], weapon_);
    frame.weapon = &weapon_;
  }
  return true;
}

}  // namespace Engine::Render
