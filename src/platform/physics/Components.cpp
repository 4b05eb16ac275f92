/*
 * Ties bodies of a PhysicsWorld to components on game objects. A collider gets its body when it is
 * enabled under a current PhysicsScene, only switches it off when disabled, and removes it when
 * destroyed. A Rigidbody owns no body: it stores settings and passes them to the body of the
 * collider on the same object, or leaves them to be read when that body is made.
 * CharacterController swaps the plain body for a capsule it moves itself, and CharacterJoint
 * retries at fixed steps until both of its bodies can be joined.
 */
#include "platform/physics/Components.h"

#include "platform/core/Time.h"
#include "platform/physics/PhysicsScene.h"

namespace Engine {

using Physics::BodyType;
using Physics::ShapeDesc;

// --- Collider --------------------------------------------------------------------------------

Physics::PhysicsWorld* Collider::World() const { return world_; }

void Collider::RefreshLayer() {
  if (body_ && world_ && world_->IsValid(body_)) world_->SetLayer(body_, gameObject().Layer());
}

// A disabled Rigidbody counts as none, so its collider is set up as if it stood alone.
Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

// Needs world_, which OnEnable sets first. Reading the Rigidbody here is what makes values set
// before the body existed take effect.
void Collider::CreateBody() {
  Physics::BodyDesc desc;
  desc.shape = Shape();
  desc.isTrigger = isTrigger_;
  desc.layer = gameObject().Layer();
  desc.position = transform().Position();
  desc.rotation = transform().Rotation();
  desc.material = material;
  desc.userData = this;
  if (const Rigidbody* rb = attachedRigidbody()) {
    desc.type = rb->IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
    desc.mass = rb->Mass();
    desc.useGravity = rb->UseGravity();
    desc.drag = rb->drag_;
    desc.angularDrag = rb->angularDrag_;
    // ApplyRigidbody does not send these two, so a later change has no effect on a body that
    // already exists.
    desc.continuousCollision = rb->continuousCollision;
    desc.carriesMotion = rb->carriesMotion;
  }
  body_ = world_->AddBody(desc);
  syncedPosition_ = desc.position;
  syncedRotation_ = desc.rotation;
}

void Collider::DestroyBody() {
  if (world_ && body_) world_->RemoveBody(body_);
  body_ = {};
}

void Collider::ForgetWorld() {
  body_ = {};
  world_ = nullptr;
  scene_ = nullptr;
}

void Collider::OnEnable() {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene) return;
  if (scene_ != scene) {
    // The old body must leave through the old world, so this runs before scene_ and world_ are
    // replaced.
    if (scene_) {
      scene_->Detach(*this);
      DestroyBody();
    }
    scene_ = scene;
    world_ = &scene->World();
  }
  // A body kept by OnDisable is reused. The object may have moved or changed layer while it was
  // off, so both are written again.
  if (body_ && world_->IsValid(body_)) {
    world_->SetLayer(body_, gameObject().Layer());
    world_->SetEnabled(body_, true);
    world_->SetPose(body_, transform().Position(), transform().Rotation());
    syncedPosition_ = transform().Position();
    syncedRotation_ = transform().Rotation();
  } else {
    CreateBody();
  }
  scene->Attach(*this);
  scene->Register(*this);
}

// The body stays in the world, switched off, so its id survives until the next OnEnable; Detach
// waits for OnDestroy.
void Collider::OnDisable() {
  if (!scene_) return;
  if (body_) world_->SetEnabled(body_, false);
  scene_->Unregister(*this);
}

// ForgetWorld comes last because DestroyBody still needs the world pointer.
void Collider::OnDestroy() {
  if (!scene_) return;
  scene_->Detach(*this);
  DestroyBody();
  ForgetWorld();
}

void Collider::SetTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  if (world_ && body_) world_->SetTrigger(body_, isTrigger);
}

void Collider::RefreshShape() {
  if (world_ && body_) world_->SetShape(body_, Shape());
  // A negative reach means not measured; the old value belonged to the previous shape.
  shapeReach_ = -1.0f;
}

// Null turns the body static, which is how a disabled Rigidbody lets go of it. Without a body
// nothing is sent, since CreateBody will read the same settings.
void Collider::ApplyRigidbody(const Rigidbody* rb) {
  if (!world_ || !body_) return;
  if (!rb) {
    world_->SetType(body_, BodyType::Static);
  } else {
    world_->SetType(body_, rb->IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic);
    world_->SetMass(body_, rb->Mass());
    world_->SetUseGravity(body_, rb->UseGravity());
    world_->SetDrag(body_, rb->drag_, rb->angularDrag_);
  }
  // Done after the type is set, so that the scene files the collider by its new type.
  if (scene_) scene_->Refile(*this);
}

ShapeDesc BoxCollider::Shape() const {
  // Box takes half extents: a size of (1, 2, 1) becomes (0.5, 1, 0.5).
  ShapeDesc s = ShapeDesc::Box(size * 0.5f);
  s.center = center;
  return s;
}

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc s = ShapeDesc::Sphere(radius);
  s.center = center;
  return s;
}

ShapeDesc CapsuleCollider::Shape() const {
  ShapeDesc s = ShapeDesc::Capsule(radius, height, direction);
  s.center = center;
  return s;
}

ShapeDesc MeshCollider::Shape() const { return ShapeDesc::Mesh(sharedMesh); }

// --- Rigidbody -------------------------------------------------------------------------------

Collider* Rigidbody::OwnCollider() const {
  // A collider without a body is reported as null, so callers need only one check before using the
  // world.
  Collider* c = gameObject().GetComponent<Collider>();
  return c && c->Body() ? c : nullptr;
}

Physics::PhysicsWorld* Rigidbody::World() const {
  Collider* c = OwnCollider();
  return c ? c->World() : nullptr;
}

void Rigidbody::OnEnable() {
  if (Collider* c = OwnCollider()) c->ApplyRigidbody(this);
}

void Rigidbody::OnDisable() {
  if (Collider* c = OwnCollider()) c->ApplyRigidbody(nullptr);
}

// Declares c, w and id in the calling method, or returns early when there is no body. The argument
// is the value to return then; void methods leave it empty. Setters store their field before using
// it, so the value is kept even on the early return.
#define KORVEX_RB_BODY(...)                     \
  Collider* c = OwnCollider();                  \
  if (!c || !c->World()) return __VA_ARGS__;    \
  Physics::PhysicsWorld& w = *c->World();       \
  const Physics::BodyId id = c->Body();

void Rigidbody::SetMass(float mass) {
  // Written as a negation so that NaN is refused along with zero and negative masses.
  if (!(mass > 0.0f)) return;
  mass_ = mass;
  KORVEX_RB_BODY()
  w.SetMass(id, mass);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  // While this component is disabled the collider must stay static, so the flag is only stored and
  // OnEnable applies it.
  if (Collider* c = OwnCollider(); c && IsActiveAndEnabled()) c->ApplyRigidbody(this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  KORVEX_RB_BODY()
  w.SetUseGravity(id, useGravity);
}

void Rigidbody::SetDrag(float drag, float angularDrag) {
  drag_ = drag;
  angularDrag_ = angularDrag;
  KORVEX_RB_BODY()
  w.SetDrag(id, drag, angularDrag);
}

Vector3 Rigidbody::Velocity() const {
  KORVEX_RB_BODY(Vector3(0.0f))
  return w.GetVelocity(id);
}
void Rigidbody::SetVelocity(Vector3 v) {
  KORVEX_RB_BODY()
  w.SetVelocity(id, v);
}
Vector3 Rigidbody::AngularVelocity() const {
  KORVEX_RB_BODY(Vector3(0.0f))
  return w.GetAngularVelocity(id);
}
void Rigidbody::SetAngularVelocity(Vector3 v) {
  KORVEX_RB_BODY()
  w.SetAngularVelocity(id, v);
}
void Rigidbody::AddForce(Vector3 f, Physics::ForceMode mode) {
  KORVEX_RB_BODY()
  w.AddForce(id, f, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, Physics::ForceMode mode) {
  KORVEX_RB_BODY()
  w.AddForceAtPosition(id, f, p, mode);
}
void Rigidbody::AddTorque(Vector3 t, Physics::ForceMode mode) {
  KORVEX_RB_BODY()
  w.AddTorque(id, t, mode);
}
void Rigidbody::AddRelativeTorque(Vector3 t, Physics::ForceMode mode) {
  KORVEX_RB_BODY()
  w.AddRelativeTorque(id, t, mode);
}
void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwards, Physics::ForceMode mode) {
  KORVEX_RB_BODY()
  w.AddExplosionForce(id, force, position, radius, upwards, mode);
}
bool Rigidbody::IsSleeping() const {
  KORVEX_RB_BODY(false)
  return w.IsSleeping(id);
}
void Rigidbody::WakeUp() {
  KORVEX_RB_BODY()
  w.WakeUp(id);
}
void Rigidbody::MovePosition(Vector3 position) {
  KORVEX_RB_BODY()
  w.MoveKinematic(id, position, w.GetRotation(id));
  // The transform takes the target at once, while the body travels there during the next step,
  // keeping its present rotation.
  transform().SetPosition(position);
  c->syncedPosition_ = transform().Position();  // already handed to the world
}

#undef KORVEX_RB_BODY

// --- CharacterController ---------------------------------------------------------------------

ShapeDesc CharacterController::Shape() const {
  ShapeDesc s = ShapeDesc::Capsule(settings_.radius, settings_.height);
  s.center = settings_.center;
  return s;
}

// Leaves the synced pose alone, since followsTransform_ is false for this collider.
void CharacterController::CreateBody() {
  Physics::CharacterSettings s = settings_;
  s.layer = gameObject().Layer();
  // Cast to the base so the stored pointer has the same type as the one Collider::CreateBody
  // stores.
  s.userData = static_cast<Collider*>(this);
  capsule_ = std::make_unique<Physics::CharacterCapsule>(*World(), s, transform().Position());
  body_ = capsule_->Body();
}

void CharacterController::DestroyBody() {
  capsule_.reset();  // removes its body
  body_ = {};
}

void CharacterController::ForgetWorld() {
  // The capsule must forget the world before it is destroyed, because its destruction otherwise
  // removes the body from that world.
  if (capsule_) capsule_->ForgetWorld();
  capsule_.reset();
  Collider::ForgetWorld();
}

unsigned CharacterController::Move(Vector3 motion) {
  if (!capsule_ || !IsActiveAndEnabled()) return Physics::CollisionNone;
  // Someone may have placed the object since the last move (a respawn).
  if (glm::length(transform().Position() - capsule_->Position()) > 1e-4f) capsule_->SetPosition(transform().Position());
  const Vector3 before = capsule_->Position();
  const unsigned flags = capsule_->Move(motion);
  const float dt = Time::DeltaTime();
  // Measured from the distance covered, not the motion asked for: 0.1 m requested but 0.04 m
  // covered in 0.02 s gives 2 m/s.
  velocity_ = dt > 0.0f ? (capsule_->Position() - before) / dt : Vector3(0.0f);
  transform().SetPosition(capsule_->Position());
  return flags;
}

bool CharacterController::SetHeight(float height, Vector3 center) {
  // With no capsule yet nothing can refuse the change; CreateBody will use the stored size.
  if (!capsule_) {
    settings_.height = height;
    settings_.center = center;
    return true;
  }
  // The settings change only after the capsule accepts, so Height() keeps matching the real
  // capsule after a refusal.
  if (!capsule_->SetHeight(height, center)) return false;
  settings_.height = height;
  settings_.center = center;
  return true;
}

}  // namespace Engine

namespace Engine {

// The world is compared with the collider's current one first: a world that went away (the scene
// was rebuilt) must not be asked anything.
bool CharacterJoint::IsJoined() const {
  const Collider* own = own_.Get();
  return own && world_ && world_ == own->World() && world_->IsValid(joint_);
}

// Returns quietly until both bodies exist in the same world, and tries again at the next fixed
// step. A joint lost with one of its bodies is remade the same way.
void CharacterJoint::FixedUpdate() {
  if (IsJoined()) return;
  Collider* own = gameObject().GetComponent<Collider>();
  Physics::PhysicsWorld* world = own ? own->World() : nullptr;
  const Rigidbody* other = connectedBody.Get();
  const Collider* otherCollider = other ? other->gameObject().GetComponent<Collider>() : nullptr;
  if (!world || !own->Body() || !otherCollider || !otherCollider->Body() || otherCollider->World() != world) return;
  Physics::JointDesc desc;
  desc.kind = kind;
  desc.a = own->Body();
  desc.b = otherCollider->Body();
  desc.anchor = transform().TransformPoint(anchor);
  desc.axis = transform().TransformDirection(axis);
  desc.swingLimit = swingLimit;
  desc.twistLimit = twistLimit;
  desc.minAngle = minAngle;
  desc.maxAngle = maxAngle;
  joint_ = world->AddJoint(desc);
  // Both stay null when AddJoint fails, so IsJoined remains false and the next step tries again.
  world_ = joint_ ? world : nullptr;
  own_ = joint_ ? own : nullptr;
}

void CharacterJoint::OnDisable() {
  // Checked first because the world may be gone, and its joint with it.
  if (IsJoined()) world_->RemoveJoint(joint_);
  world_ = nullptr;
  own_.Reset();
  joint_ = {};
}

}  // namespace Engine
