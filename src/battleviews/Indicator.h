#pragma once
// A marker that follows an object of the world on the HUD's marker layer. Its controller creates
// it (IndicatorsController::GetIndicator), moves it once a frame after every update and removes
// it. While IsActive the marker sits at the screen point of the target plus its height offset and
// shows when that point is in front of the camera; an inactive marker is hidden. A marker whose
// target is destroyed is removed.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

// What every marker is placed with in one frame.
struct MarkerFrame {
  Engine::Render::CameraParams camera;
  Engine::Vector2 canvasSize{1920.0f, 1080.0f};
  glm::mat4 viewProjection{1.0f};  // CanvasViewProjection of the two above
  float deltaTime = 0.0f;
};

class Indicator {
 public:
  virtual ~Indicator() = default;

  // Creates the marker's nodes under `parent` (the controller does, once).
  void CreateNodes(Engine::UI::Node& parent);
  virtual void UpdatePosition(const MarkerFrame& frame);
  // Shows or hides the marker's nodes; only a change touches them.
  void SetVisibility(bool state);
  // Asks the controller to remove this marker after the current frame's pass.
  void DestroySelf() { removeRequested_ = true; }
  // Removed by the controller: hidden, following nothing, kept for the next marker of its kind.
  void Release();
  // A released marker made ready to mark again, as it was when its nodes were made; the kind's
  // Init follows.
  void Reuse();

  bool RemoveRequested() const { return removeRequested_; }
  // Whether what the marker marks is gone: its target destroyed (and more, for some markers).
  virtual bool TargetGone() const { return !Target; }
  bool IsVisible() const { return isVisible_; }
  Engine::UI::Node& Root() const { return *root_; }

  Engine::Ref<Engine::GameObject> Target;
  bool IsActive = true;

 protected:
  // The height above the target's position the marker shows at, metres.
  void SetYOffset(float metres) { offset_ = Engine::Vector3(0.0f, metres, 0.0f); }
  Engine::Vector3 MarkedPoint() const;
  // Builds the marker's own nodes under its root; the root's size is the marker's size.
  virtual void Build(Engine::UI::Node& root) = 0;
  // Stops following what the kind's Init subscribed to.
  virtual void Unsubscribe() {}

 private:
  Engine::UI::Node* root_ = nullptr;
  Engine::Vector3 offset_{0.0f};
  bool isVisible_ = true;
  bool removeRequested_ = false;
};

}  // namespace Source::Scripts::UI
