#pragma once
// The pieces of the sight: the main arms that show the weapon's spread, the hit markers that show
// for a moment and fade, and the centre dot painted on hits. Each is a plain object over nodes of
// the sight's UI subtree; the sight owns them and hosts their fade and paint routines.
#include <vector>

#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

class Reticle {
 public:
  virtual ~Reticle() = default;
  // The reticle's object and its arms; nodes of the sight's subtree, alive while the sight is.
  Engine::UI::Node* entity = nullptr;
  std::vector<Engine::UI::Image*> sides;

  virtual void OnStart(Engine::Component& host) = 0;
  virtual void OnDestroy() = 0;
  virtual void SetSize(float value) = 0;
  void SetActive(bool state) {
    if (entity) entity->SetActive(state);
  }
  bool IsActive() const { return entity && entity->ActiveSelf(); }
};

// The four spread arms. Hidden while the player runs or slides.
class ReticleMain : public Reticle {
 public:
  void OnStart(Engine::Component& host) override;
  void OnDestroy() override { moveStates_.Reset(); }
  // The arms at (0, s), (0, −s), (−s, 0), (s, 0) from the sight's edges (top, bottom, left, right).
  void SetSize(float value) override;
  void MoveStateChange(PlayerFPState moveState);

 private:
  bool _active = true;
  Engine::Subscription moveStates_;
};

// A marker (body hit, head shot, kill): fully visible for `disableDelay` seconds after Enable, then
// fading by `disableSpeed` a second until hidden.
class ReticleAuxiliary : public Reticle {
 public:
  float expandCoeff = 1;
  float disableDelay = 0.25f;
  float disableSpeed = 4;
  float sideCoeff = 0;  // half the width of the first arm, taken at start

  void OnStart(Engine::Component& host) override;
  void OnDestroy() override {}
  void SetSize(float) override {}  // markers keep their own size
  void Enable();
  float Opacity() const { return sides.empty() ? 0.0f : sides.front()->color.a; }

 private:
  Engine::Routine FadeOut();

  Engine::Component* host_ = nullptr;
  Engine::RoutineHandle fade_;
};

// The centre dot: painted for 0.4 s on a hit, white otherwise.
class ReticlePoint {
 public:
  Engine::UI::Image* point = nullptr;
  glm::vec4 hitColour{1.0f};

  void Start(Engine::Component& host) {
    host_ = &host;
    Paint(glm::vec4(1.0f));
  }
  // Sets `colour` now and white again 0.4 s later; a new paint restarts the wait.
  void Paint(const glm::vec4& colour);
  glm::vec4 Colour() const { return point ? point->color : glm::vec4(1.0f); }

 private:
  Engine::Routine BackToWhite();

  Engine::Component* host_ = nullptr;
  Engine::RoutineHandle paint_;
};
