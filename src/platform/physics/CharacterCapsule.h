#pragma once
// A kinematic, always upright capsule that moves by sweeping through a PhysicsWorld: it slides
// along walls, walks up slopes up to `slopeLimit`, climbs steps up to `stepOffset`, stays on the
// ground walking down slopes and stairs, and is never pushed by anything. It also owns a kinematic
// body of its shape on `layer`, so rays and other bodies find it.
#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {

struct CharacterSettings {
  float radius = 0.4f;             // metres (> 0)
  float height = 1.8f;             // full height, metres (>= 2 * radius)
  Vector3 center{0.0f, 0.9f, 0.0f};   // capsule centre relative to the position (feet at 0 here)
  float slopeLimit = 45.0f;        // steepest walkable slope, degrees (0..89)
  float stepOffset = 0.35f;        // highest step climbed without jumping, metres (< height)
  float skinWidth = 0.02f;         // gap kept to surfaces, metres (small, > 0)
  int layer = Layer::Player;
  void* userData = nullptr;        // reported by queries that hit the capsule's body
};

class CharacterCapsule {
 public:
  CharacterCapsule(PhysicsWorld& world, const CharacterSettings& settings, Vector3 position);
  ~CharacterCapsule();
  CharacterCapsule(const CharacterCapsule&) = delete;
  CharacterCapsule& operator=(const CharacterCapsule&) = delete;

  // Moves by `motion` (metres, world space) as far as the world lets it; returns where it was
  // blocked (CollisionFlags bits). A capsule at rest on static ground that is only pressed down
  // again (gravity on a standing character) is still pushed out of what moved into it, but does not
  // sweep for the floor it already stands on; static ground taken away from under it is noticed
  // on its next move of another kind.
  unsigned Move(Vector3 motion);
  Vector3 Position() const { return position_; }
  void SetPosition(Vector3 position);  // teleports; the capsule is not checked for overlap
  bool IsGrounded() const { return grounded_; }
  unsigned Flags() const { return flags_; }
  Vector3 GroundNormal() const { return groundNormal_; }
  // Resizes the capsule (crouching). Growing fails, leaving the size, when there is no room.
  bool SetHeight(float height, Vector3 center);
  float Height() const { return settings_.height; }
  const CharacterSettings& Settings() const { return settings_; }
  void SetSlopeLimit(float degrees);
  void SetStepOffset(float metres) {
    settings_.stepOffset = metres;
    resting_ = false;
  }
  BodyId Body() const { return body_; }
  // The world is being destroyed first: forget the body so the destructor leaves it alone.
  void ForgetWorld() { body_ = {}; }
  // Whether the capsule would overlap solid geometry at `position` with the current size.
  bool Overlaps(Vector3 position) const;

 private:
  struct Hit {
    bool hit = false;
    float travel = 0.0f;  // distance moved before stopping
    Vector3 normal{0.0f};
    Vector3 point{0.0f};
    bool onStatic = false;  // what was hit is a static body, which never moves
  };
  Hit Sweep(Vector3 centre, Vector3 delta) const;
  Vector3 Slide(Vector3 centre, Vector3 motion, bool flattenWalls, unsigned& flags);
  // Pushes the capsule out of what it overlaps; true when it had to. `movingOnly` leaves static
  // bodies out, for a capsule at rest that no static body has moved into since.
  bool RecoverFromPenetration(bool movingOnly);
  void RebuildShape();
  std::uint32_t Mask() const;
  bool Walkable(Vector3 normal) const { return normal.y >= cosSlope_; }
  // Whether a downward hit stands on walkable ground: its normal, or for the rounded bottom
  // resting on an edge, the surface just under the contact point.
  bool StandsOn(const Hit& hit, Vector3 centre) const;

  PhysicsWorld& world_;
  CharacterSettings settings_;
  Vector3 position_;
  BodyId body_;
  bool grounded_ = false;
  // At rest on static ground: the last move only pressed down and neither moved the capsule nor
  // found anything to push it out of, so pressing down again would find the same.
  bool resting_ = false;
  std::uint64_t restingStaticChanges_ = 0;  // the world's StaticChanges() when the rest began
  unsigned flags_ = CollisionNone;
  Vector3 groundNormal_{0.0f, 1.0f, 0.0f};
  float cosSlope_ = 0.7071f;
  struct ShapeHolder;
  std::unique_ptr<ShapeHolder> shape_;
};

}  // namespace Engine::Physics
