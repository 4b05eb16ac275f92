#pragma once
// The phone HUD's movement stick: a floating stick in the lower left of the screen. A finger that
// lands in its area brings the stick's base under it; sliding the finger moves the knob (at most
// `radius` from the base) and holds the movement axes the keyboard and controller drive ("MoveX",
// "MoveY"), so the movement reads one path. Sliding well past the base's top edge holds "Run"
// as well. Lifting the finger lets go of both and puts the base back at its resting place.
#include "platform/ui/Image.h"

// The movement axes (x right, y forward, each −1..1) of a knob `offset` canvas units from the
// base's centre: nothing inside the dead zone (a fraction of `radius`, [0, 1)), then rising from
// 0 at its edge to full length at `radius` and beyond, in the knob's direction.
glm::vec2 StickAxes(glm::vec2 offset, float radius, float deadZone);

class TouchMoveStick : public Engine::UI::Node {
 public:
  float radius = 110.0f;   // canvas units from the base's centre to full speed
  float deadZone = 0.15f;  // fraction of radius that reads as standing still
  // Forward distance, in radii, past which the finger holds "Run" as well.
  float runBeyond = 1.6f;
  // Where the base rests while no finger is on the stick, canvas units from the area's bottom left.
  glm::vec2 restPosition{300.0f, 260.0f};

  TouchMoveStick();

  // The axes held now, and whether the finger holds "Run".
  glm::vec2 Axes() const { return axes_; }
  bool Running() const { return running_; }
  int Finger() const { return finger_; }
  // Lets go of the axes and "Run", as if the finger were lifted.
  void Release();

  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const Engine::UI::PointerEvent& e) override;
  void OnDrag(const Engine::UI::PointerEvent& e) override;
  void OnPointerUp(const Engine::UI::PointerEvent& e) override;
  void OnEndDrag(const Engine::UI::PointerEvent& e) override;

 private:
  void Follow(glm::vec2 position);
  void Hold(glm::vec2 axes, bool running);
  // The base's centre, canvas units; the base is placed from the area's bottom left.
  glm::vec2 BaseCentre() const { return WorldRect().min + base_->rect.anchoredPosition; }

  Engine::UI::Image* base_ = nullptr;
  Engine::UI::Image* knob_ = nullptr;
  glm::vec2 axes_{0.0f};
  bool running_ = false;
  int finger_ = kNoFinger;
  static constexpr int kNoFinger = -2;  // the mouse is −1
};
