#pragma once
// Physics on game objects: colliders, rigid bodies and the character controller, living in the
// physics world of the current PhysicsScene. A collider is a body of the world: static on its
// own, dynamic or kinematic with a Rigidbody on the same object. Collider shapes ignore the
// transform's scale. Layers come from the object's layer when the collider is enabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

class PhysicsScene;

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  Physics::PhysicsMaterial material;
  Physics::BodyId Body() const { return body_; }
  Rigidbody* attachedRigidbody() const;
  // Call after changing the shape fields of an enabled collider.
  void RefreshShape();
  // Call after changing the object's layer while the collider is enabled.
  void RefreshLayer();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  virtual Physics::ShapeDesc Shape() const = 0;
  virtual void CreateBody();
  virtual void DestroyBody();
  // The world is going away: drop the body without touching the world.
  virtual void ForgetWorld();
  Physics::PhysicsWorld* World() const;

  Physics::BodyId body_;
  bool isTrigger_ = false;
  // Whether the scene pushes the transform's moves into a fixed body; false for colliders that
  // move their body themselves.
  bool followsTransform_ = true;

 private:
  friend class Rigidbody;
  friend class CharacterJoint;
  friend class PhysicsScene;
  void ApplyRigidbody(const Rigidbody* rigidbody);
  PhysicsScene* scene_ = nullptr;
  Physics::PhysicsWorld* world_ = nullptr;
  Vector3 syncedPosition_{0.0f};
  Quaternion syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // What the scene knows of where a fixed collider can be without asking its transform: within
  // `reach_` metres of `reachRoot_` (the root of its hierarchy when the reach was measured).
  const Transform* reachRoot_ = nullptr;
  float reach_ = 0.0f;
  float shapeReach_ = -1.0f;  // the body's own ShapeReach, once asked
};

class BoxCollider : public Collider {
 public:
  Vector3 center{0.0f};
  Vector3 size{1.0f};  // metres
 protected:
  Physics::ShapeDesc Shape() const override;
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
 protected:
  Physics::ShapeDesc Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // including both caps
  int direction = 1;    // 0 = X, 1 = Y, 2 = Z
 protected:
  Physics::ShapeDesc Shape() const override;
};

class MeshCollider : public Collider {
 public:
  std::shared_ptr<const Physics::TriangleMesh> sharedMesh;  // static and kinematic use only
 protected:
  Physics::ShapeDesc Shape() const override;
};

class Rigidbody : public Component {
 public:
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  void SetDrag(float drag, float angularDrag);
  bool continuousCollision = false;  // read when the body is made
  // Read when the body is made: whether, while kinematic, what it meets feels its motion; without,
  // it meets them as a fixed obstacle and costs the step nothing between moves.
  bool carriesMotion = true;

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);
  void AddForce(Vector3 force, Physics::ForceMode mode = Physics::ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 position, Physics::ForceMode mode = Physics::ForceMode::Force);
  void AddTorque(Vector3 torque, Physics::ForceMode mode = Physics::ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, Physics::ForceMode mode = Physics::ForceMode::Force);
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         Physics::ForceMode mode = Physics::ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();
  // Moves a kinematic body during the next step (pushing what it meets).
  void MovePosition(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  Collider* OwnCollider() const;
  Physics::PhysicsWorld* World() const;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
};

// Joins this object's rigid body to `connectedBody` (ragdoll limbs). The joint is made, with both
// bodies where they are at that moment, at the first fixed step after both bodies exist, and made
// again after either was taken out of the world and came back. `anchor` and `axis` are in this
// object's local space.
class CharacterJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Physics::JointKind kind = Physics::JointKind::Ball;
  Vector3 anchor{0.0f};
  Vector3 axis{0.0f, 1.0f, 0.0f};
  float swingLimit = 45.0f;  // degrees, ball joints
  float twistLimit = 20.0f;  // degrees, ball joints
  float minAngle = -90.0f;   // degrees, hinges
  float maxAngle = 0.0f;     // degrees, hinges

  bool IsJoined() const;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  Physics::PhysicsWorld* world_ = nullptr;
  Ref<Collider> own_;  // this object's collider, whose body the joint holds
  Physics::JointId joint_;
};

// Who was hit, in a collision callback (the other party of the pair).
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};            // pointing towards the receiver
  Vector3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's, before impact
  float impulse = 0.0f;
  Transform& transform() const { return gameObject->transform(); }
};

// The kinematic capsule of a walking character (the player). Move slides along walls, climbs
// slopes and steps; it never falls by itself: the caller adds gravity to the motion.
class CharacterController : public Collider {
 public:
  CharacterController() { followsTransform_ = false; }
  explicit CharacterController(const Physics::CharacterSettings& settings) : settings_(settings) {
    followsTransform_ = false;
  }

  unsigned Move(Vector3 motion);  // returns Physics::CollisionFlags bits
  bool IsGrounded() const { return capsule_ && capsule_->IsGrounded(); }
  unsigned Flags() const { return capsule_ ? capsule_->Flags() : 0u; }
  // Metres per second of the last Move, from the frame time.
  Vector3 Velocity() const { return velocity_; }
  float Height() const { return settings_.height; }
  bool SetHeight(float height, Vector3 center);
  const Physics::CharacterSettings& Settings() const { return settings_; }
  Physics::CharacterCapsule* Capsule() const { return capsule_.get(); }

 protected:
  Physics::ShapeDesc Shape() const override;
  void CreateBody() override;
  void DestroyBody() override;
  void ForgetWorld() override;

 private:
  Physics::CharacterSettings settings_;
  std::unique_ptr<Physics::CharacterCapsule> capsule_;
  Vector3 velocity_{0.0f};
};

}  // namespace Engine
