/*
 * Runs a rigid body simulation on Bullet and hands out ids in place of pointers. An id is resolved
 * to a slot, which owns the Bullet body with its shape and mesh data and keeps the settings Bullet
 * is configured from. Changes to what a body is follow one order: take it out of Bullet's world,
 * change the slot, derive the Bullet flags again, put it back. A step notes the velocities, lets
 * Bullet simulate, then compares the touching pairs with those of the step before to produce enter
 * and exit events. Calls with an id that resolves to nothing do nothing or return a neutral value.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/WorldImpl.h"

namespace Engine::Physics {
namespace {

// Bullet keeps the index and the generation in the body's two int user fields.
constexpr std::uint32_t kMaxBodies = 1u << 20;

// False for NaN and for either infinity in a component. Such a value in a pose or velocity would
// spread through Bullet's bounds and solver, so callers drop it before it gets there.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A body's drag slows it by v *= 1 / (1 + drag * dt) every fixed step (a linear drag that never
// reverses the velocity, however large). Bullet damps by v *= (1 - d)^dt instead, so d is chosen to
// give the same factor over one fixed step: (1 - d)^dt = 1 / (1 + drag * dt).
float DampingFor(float drag) {
  // No drag, or a negative one, means no damping at all; a negative value would otherwise give a
  // factor above 1 and speed the body up.
  if (drag <= 0.0f) return 0.0f;
  const float dt = PhysicsWorld::kFixedStep;
  // Solved for d from the formula above. Were the fixed step 0.02 s, a drag of 1 would give d = 1
  // - 1.02^-50, about 0.63, and (1 - 0.63)^0.02 is about 0.98, which is 1 / 1.02.
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// Builds the Bullet shape for a description, or returns null with the reason in error. A case that
// refuses its dimensions breaks out of the switch to the shared message at the end. For a mesh the
// slot also receives the data the shape goes on reading, so it has to live as long as the shape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, BodySlot& slot, std::string& error) {
  switch (d.type) {
    case ShapeType::Box:
      // Written as a negated "greater than" so that NaN is refused along with zero and negative
      // sizes.
      if (!(d.halfExtents.x > 0 && d.halfExtents.y > 0 && d.halfExtents.z > 0)) break;
      return std::make_unique<btBoxShape>(ToBt(d.halfExtents));
    case ShapeType::Sphere:
      if (!(d.radius > 0)) break;
      return std::make_unique<btSphereShape>(d.radius);
    case ShapeType::Capsule: {
      // The height counts both round caps, so it cannot be less than twice the radius; equal to
      // it, the capsule is a sphere.
      if (!(d.radius > 0) || d.height < 2 * d.radius) break;
      // Bullet wants the length of the straight part alone: height 2 with radius 0.5 leaves a
      // cylinder of 1.
      const float cylinder = d.height - 2 * d.radius;
      if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
      if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
      // Any direction other than 0 (X) and 2 (Z) gives an upright capsule along Y.
      return std::make_unique<btCapsuleShape>(d.radius, cylinder);
    }
    case ShapeType::Cylinder:
      if (!(d.radius > 0 && d.height > 0)) break;
      // Bullet takes half extents with the axis along Y: radius 0.5 and height 2 become (0.5, 1,
      // 0.5).
      return std::make_unique<btCylinderShape>(btVector3(d.radius, d.height / 2, d.radius));
    case ShapeType::ConvexHull: {
      // Fewer than four points cannot enclose a volume.
      if (d.points.size() < 4) break;
      auto hull = std::make_unique<btConvexHullShape>();
      // The false puts off recomputing the bounds after each point; the call after the loop does
      // it once for the whole hull.
      for (Vector3 p : d.points) hull->addPoint(ToBt(p), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      return hull;
    }
    case ShapeType::Mesh: {
      if (!d.mesh || d.mesh->TriangleCount() == 0 || d.mesh->indices.size() % 3 != 0) break;
      // Bullet does not check indices, so one past the vertices would make it read outside the
      // array while it builds its tree and in later tests.
      for (std::uint32_t i : d.mesh->indices) {
        if (i >= d.mesh->vertices.size()) {
          error = "mesh index out of range";
          return nullptr;
        }
      }
      // Bullet reads the vertices and indices where they lie instead of copying them, so the slot
      // holds on to the mesh for as long as the shape uses it.
      slot.mesh = d.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(d.mesh->TriangleCount());
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.mesh->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
      part.m_numVertices = static_cast<int>(d.mesh->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(d.mesh->vertices.data());
      // The stride steps from one vertex to the next by the size of the vector type, of which
      // Bullet reads three floats.
      part.m_vertexStride = sizeof(Vector3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      auto array = std::make_unique<btTriangleIndexVertexArray>();
      array->addIndexedMesh(part, PHY_INTEGER);
      // The true asks for a tree with quantized, smaller nodes. The shape keeps the plain pointer
      // to the array; moving its owner into the slot below does not move the array itself, so that
      // pointer stays right.
      auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
      slot.meshInterface = std::move(array);
      return shape;
    }
  }
  // Reached by each case that broke out of the switch because of its dimensions, point count or
  // mesh.
  error = "invalid shape dimensions";
  return nullptr;
}

// Surfaces in contact use the average of their friction and of their bounciness, so a bouncy
// grenade bounces off a dead floor (Bullet multiplies them by default).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
// A bounciness of 0.6 against 0 gives 0.3 here, where a product would give 0 and no bounce.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bullet runs a pair's narrow phase whenever the broadphase keeps the pair, and the broadphase keeps
// it while the bodies' stretched bounds overlap (a falling limb's reach half a limb ahead of its
// motion), so most pairs of a ragdoll's limbs and of the limbs and the map are tested while far
// apart. The bounds a body was last given (its shape's, grown by Bullet's contact margin and, when
// it sweeps, by its motion in the step) decide it: when they do not overlap no contact can be made
// or kept, so the pair only drops the contact points it may still hold.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btBroadphaseProxy& a = *pair.m_pProxy0;
  const btBroadphaseProxy& b = *pair.m_pProxy1;
  // These are the bounds stored in the proxies, not the stretched ones in the broadphase tree. A
  // body refitted by RefitLoosely has its extra room included here, which can only let more pairs
  // through to the full test.
  if (TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The default callback creates the algorithm when it first handles a pair, so a pair without one
  // has never had contacts to drop.
  if (!pair.m_algorithm) return;
  thread_local btManifoldArray manifolds;  // keeps its storage from call to call; one per stepping thread
  manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) {
    // An emptied manifold has no touching point, so CollectEvents sees the pair as parted and can
    // report its exit.
    if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Both sides have to accept each other. A QueriesOnly body is inserted with an empty mask, so it
  // fails this test against any partner.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
      !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
    return false;
  }
  auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
  // A proxy without a collision object has nothing further to check, so the layers alone decide.
  if (!a || !b) return true;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
    // Two fixed bodies form no pair even if one is a trigger. A kinematic body that carries no
    // motion is flagged static too, so it counts as fixed here.
    if (a->isStaticObject() && b->isStaticObject()) return false;
    // With a truly kinematic body involved, the pair is of use only to report a trigger; two
    // solids that the solver cannot move would be tested for nothing.
    if (a->hasContactResponse() && b->hasContactResponse()) return false;
  }
  // Applies the lists filled by PhysicsWorld::IgnoreCollision.
  return a->checkCollideWith(b) && b->checkCollideWith(a);
}

// Sets up Bullet before any body is added, as the filter is consulted when pairs are first found.
// The two combining callbacks are global variables of Bullet, so they hold for each Bullet world
// in the process, not just this one.
PhysicsWorld::Impl::Impl(CollisionMatrix m) : matrix(m) {
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // The step then refreshes the bounds of active bodies only. A pose given to a static or sleeping
  // body therefore has to update its bounds itself, as SetPose and MoveKinematic do.
  world.setForceUpdateAllAabbs(false);
  // A moving body's bounds are stretched ahead of its motion, so most moves leave the tree as it
  // is, and only a body that outgrew its stretched bounds is searched for new pairs, as it moves.
  // Bullet's deferred search (the whole moving set against everything, once per step) costs more
  // where, as in a match, every living bot's hit boxes move every step but rarely outgrow them.
  broadphase.m_prediction = 1.0f;
  dispatcher.setNearCallback(&NearCallback);
  // Bullet looks the test up by the ordered pair of shape types, so sphere against box and box
  // against sphere are registered separately.
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBoxTests.sphereBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphereBoxTests.boxSphere);
  // The simulated bodies are ragdolls and thrown projectiles; a ragdoll's limbs hold together and
  // come to rest as well with half of Bullet's ten solver passes, and the solver is most of a
  // falling body's step.
  world.getSolverInfo().m_numIterations = kSolverIterations;
  events.reserve(64);
  pairs.reserve(256);
  previousPairs.reserve(256);
}

// Joints go first because a constraint refers to both of its bodies. Disabled bodies and joints
// out of the world were removed from it earlier and are skipped.
PhysicsWorld::Impl::~Impl() {
  for (JointSlot& joint : joints) {
    if (joint.inWorld) world.removeConstraint(joint.constraint.get());
  }
  for (BodySlot& slot : slots) {
    if (slot.alive && slot.enabled) world.removeRigidBody(slot.body.get());
  }
}

// Resolves an id to its slot, or to null. The generation has to match as well as the index, so an
// id kept from a removed body does not reach the body that now uses the slot.
BodySlot* PhysicsWorld::Impl::Find(BodyId id) {
  if (!bodyIds.Matches(id.index, id.generation)) return nullptr;
  BodySlot& slot = slots[id.index];
  return slot.alive ? &slot : nullptr;
}

const BodySlot* PhysicsWorld::Impl::Find(BodyId id) const {
  return const_cast<Impl*>(this)->Find(id);
}

// Reads back the index and generation AddBody stored in the body; the casts between signed and
// unsigned keep the value.
BodyId PhysicsWorld::Impl::IdOf(const btCollisionObject* object) {
  return BodyId{static_cast<std::uint32_t>(object->getUserIndex()), static_cast<std::uint32_t>(object->getUserIndex2())};
}

// Decides whether a query may report an object. The ignored object is left out, and so are the
// bodies it has been told not to collide with.
bool PhysicsWorld::Impl::Accepts(const btCollisionObject* object, std::uint32_t mask,
                                 QueryTriggerInteraction triggers,
                                 const btCollisionObject* ignore) const {
  if (object == ignore) return false;
  if (ignore && !ignore->checkCollideWith(object)) return false;
  // The third user field holds the layer for queries, -1 for a body they must not find; the test
  // for a negative value also keeps the shift below valid.
  const int layer = object->getUserIndex3();
  if (layer < 0 || !((mask >> layer) & 1u)) return false;
  // A missing contact response is what marks a trigger on the Bullet side; ApplyKind sets it from
  // the slot.
  if (!object->hasContactResponse()) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers) return false;
  }
  return true;
}

// The -1 makes Accepts refuse the body whatever the mask, while slot.layer still gives its layer
// for collisions.
int PhysicsWorld::Impl::QueryLayer(const BodySlot& slot) {
  return slot.role == BodyRole::SimulationOnly ? -1 : slot.layer;
}

// Puts the body into Bullet's world; it must not be there already. The group is the single bit of
// its layer, so layer 3 gives 8, and the mask is the matrix row of that layer. Both are copied at
// this moment, which is why a later change of layer or matrix needs the body taken out and
// inserted again.
void PhysicsWorld::Impl::Insert(BodySlot& slot) {
  const int group = static_cast<int>(1u << slot.layer);
  const int mask = slot.role == BodyRole::QueriesOnly ? 0 : static_cast<int>(matrix.Row(slot.layer));
  world.addRigidBody(slot.body.get(), group, mask);
  if (slot.type == BodyType::Static) ++staticChanges;
  if (ActsInStep(slot)) {
    actingBodies[static_cast<std::size_t>(slot.layer)].push_back(static_cast<std::uint32_t>(slot.body->getUserIndex()));
  }
}

// Every change of a body's layer, type or trigger flag withdraws it, changes it and inserts it
// again, so the lists of acting bodies stay right by keeping them here.
void PhysicsWorld::Impl::Withdraw(BodySlot& slot) {
  // Call this while the slot still has its old layer, type and trigger flag: they choose the list
  // the body is erased from, and a changed value would leave a stale index behind.
  world.removeRigidBody(slot.body.get());
  if (ActsInStep(slot)) {
    std::erase(actingBodies[static_cast<std::size_t>(slot.layer)], static_cast<std::uint32_t>(slot.body->getUserIndex()));
  }
}

// A kinematic body that carries no motion is handed to Bullet as a static one, which spares it the
// work of each step. Its slot type stays Kinematic, so callers still see what they asked for.
bool PhysicsWorld::Impl::FixedForBullet(const BodySlot& slot) {
  return slot.type == BodyType::Static || (slot.type == BodyType::Kinematic && !slot.carriesMotion);
}

// Derives the flags, mass, gravity and activation of the Bullet body from its slot, so setters
// change the slot and then call this. It also wakes a dynamic body, so a change of mass or gravity
// takes effect on one that was asleep.
void PhysicsWorld::Impl::ApplyKind(BodySlot& slot) {
  btRigidBody& body = *slot.body;
  // Clears just the three flags decided here and keeps any others the body has.
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (slot.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  btVector3 inertia(0, 0, 0);
  if (slot.type == BodyType::Dynamic) {
    // The inertia depends on the shape as well as the mass, so it is computed again after either
    // changes.
    slot.shape->calculateLocalInertia(slot.mass, inertia);
    body.setMassProps(slot.mass, inertia);
  } else {
    body.setMassProps(0, inertia);  // sets CF_STATIC_OBJECT, cleared again below for kinematic
  }
  // Bullet keeps static bodies asleep and out of its per-step lists; it files the body when it is
  // added, so this runs before Insert.
  if (FixedForBullet(slot)) {
    flags = (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT) | btCollisionObject::CF_STATIC_OBJECT;
  } else {
    flags &= ~btCollisionObject::CF_STATIC_OBJECT;
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  // Without this flag Bullet would overwrite the body's gravity with the world's when the body is
  // added, and bodies that use no gravity would fall.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(slot.useGravity && slot.type == BodyType::Dynamic ? ToBt(gravity)
                                                                     : btVector3(0, 0, 0));
  if (FixedForBullet(slot)) {
    body.forceActivationState(ISLAND_SLEEPING);
  } else if (slot.type == BodyType::Kinematic) {
    body.setActivationState(DISABLE_DEACTIVATION);
  } else if (slot.type == BodyType::Dynamic) {
    // Forced because the plain setter does nothing while deactivation is disabled, the state a
    // body keeps from having been kinematic. Without it such a body could never fall asleep.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
}

void PhysicsWorld::Impl::FillHit(const btCollisionObject* object, const btVector3& point,
                                 const btVector3& normal, float distance, Vector3 direction,
                                 RaycastHit* hit) const {
  // Callers may pass null when they need just the yes or no.
  if (!hit) return;
  hit->point = FromBt(point);
  Vector3 n = FromBt(normal);
  const float len = glm::length(n);
  // A normal too short to divide by is replaced by one pointing straight back along the query.
  n = len > 1e-6f ? n / len : -direction;
  if (glm::dot(n, direction) > 0.0f) n = -n;  // mesh faces are two-sided: face the caster
  hit->normal = n;
  hit->distance = distance;
  hit->body = IdOf(object);
  // The owner comes from the slot, as the Bullet object carries only the id and the layer.
  const BodySlot* slot = Find(hit->body);
  hit->userData = slot ? slot->userData : nullptr;
  hit->layer = object->getUserIndex3();
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(CollisionMatrix matrix) : impl_(std::make_unique<Impl>(matrix)) {}
// Defined here, where Impl is a complete type, as deleting it through the unique pointer requires.
PhysicsWorld::~PhysicsWorld() = default;

// Creates a body and returns its id, or a default id, which is never valid, after logging why it
// failed. The slot is filled first, then the Bullet body is made from it, and ApplyKind and Insert
// come last because they read both.
BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  if (desc.layer < 0 || desc.layer >= kLayerCount || !Finite(desc.position)) {
    Log::Error("[PhysicsWorld::AddBody] invalid layer or position");
    return {};
  }
  // The negated comparison refuses a NaN mass too.
  if (desc.type == BodyType::Dynamic && !(desc.mass > 0)) {
    Log::Error("[PhysicsWorld::AddBody] dynamic body needs a positive mass");
    return {};
  }
  const auto [index, generation] = w.bodyIds.Acquire(kMaxBodies);
  // Generation 0 is the answer when no index is left under the limit, so no live body ever has it.
  if (generation == 0) {
    Log::Error("[PhysicsWorld::AddBody] too many bodies");
    return {};
  }
  // An index equal to the size is a new one and needs a new slot; a smaller one reuses the slot of
  // a removed body.
  if (index == w.slots.size()) w.slots.emplace_back();
  BodySlot& slot = w.slots[index];
  std::string error;
  std::unique_ptr<btCollisionShape> shape = MakeShape(desc.shape, slot, error);
  if (!shape) {
    Log::Error("[PhysicsWorld::AddBody] " + error);
    slot.mesh.reset();
    slot.meshInterface.reset();
    // Gives the index back, or it would stay taken with no body behind it.
    w.bodyIds.Release(index);
    return {};
  }
  // Bullet centres a shape on the body's origin, so a shifted shape becomes the one child of a
  // compound. The compound refers to the child by plain pointer, so the slot owns both.
  if (desc.shape.center != Vector3(0.0f)) {
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(desc.shape.center)),
                            shape.get());
    slot.childShape = std::move(shape);
    slot.shape = std::move(compound);
  } else {
    slot.shape = std::move(shape);
  }
  slot.type = desc.type;
  if (desc.type == BodyType::Dynamic && desc.shape.type == ShapeType::Mesh) {
    Log::Warning("[PhysicsWorld::AddBody] a mesh body cannot be simulated; made kinematic");
    // Bullet's triangle mesh shape works for bodies the solver does not move, so the body is kept
    // but moved by its owner.
    slot.type = BodyType::Kinematic;
  }
  slot.layer = desc.layer;
  slot.trigger = desc.isTrigger;
  slot.useGravity = desc.useGravity;
  slot.carriesMotion = desc.carriesMotion;
  slot.role = desc.role;
  // A body that is not dynamic still gets a positive mass, so that SetType can make it dynamic
  // later.
  slot.mass = desc.type == BodyType::Dynamic ? desc.mass : 1.0f;
  slot.drag = desc.drag;
  slot.angularDrag = desc.angularDrag;
  slot.userData = desc.userData;
  slot.enabled = true;
  slot.alive = true;
  slot.ignored.clear();

  // Built with mass 0; ApplyKind sets the real mass and inertia below.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.shape.get());
  info.m_startWorldTransform = btTransform(ToBt(desc.rotation), ToBt(desc.position));
  slot.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *slot.body;
  // These three fields have to be set before Insert, which may read the index for its list of
  // acting bodies, and before any query or contact turns the object back into an id.
  body.setUserIndex(static_cast<int>(index));
  body.setUserIndex2(static_cast<int>(generation));
  body.setUserIndex3(Impl::QueryLayer(slot));
  body.setFriction(desc.material.friction);
  body.setRestitution(desc.material.bounciness);
  body.setRollingFriction(desc.material.rollingFriction);
  body.setSpinningFriction(desc.material.rollingFriction);
  body.setDamping(DampingFor(desc.drag), DampingFor(desc.angularDrag));
  // Lets a fast body be swept so that it does not pass through thin things. With a bounding radius
  // of 0.1 m, the sweep starts once it moves more than 0.05 m in a step and uses a sphere of 0.08
  // m, small enough to stay inside the body's bounds.
  if (desc.continuousCollision) {
    btVector3 center;
    btScalar radius;
    slot.shape->getBoundingSphere(center, radius);
    body.setCcdMotionThreshold(radius * 0.5f);
    body.setCcdSweptSphereRadius(radius * 0.8f);
  }
  w.ApplyKind(slot);
  w.Insert(slot);
  ++w.liveCount;
  return BodyId{index, generation};
}

// Takes apart whatever points at the body before freeing it: joints, the ignore lists of partners,
// then Bullet's world. An unknown or already removed id is ignored.
void PhysicsWorld::RemoveBody(BodyId id) {
  Impl& w = *impl_;
  BodySlot* slot = w.Find(id);
  if (!slot) return;
  w.DropJointsOf(*slot);
  for (BodyId other : slot->ignored) {
    if (BodySlot* partner = w.Find(other)) {
      // The partner's Bullet body holds a plain pointer to this one in its ignore list, which
      // would dangle after the reset below.
      partner->body->setIgnoreCollisionCheck(slot->body.get(), false);
      std::erase(partner->ignored, id);
    }
  }
  if (slot->enabled) w.Withdraw(*slot);
  // Freed from user to used: the body points at the shape, the shape at its child or mesh
  // interface, and that at the mesh data.
  slot->body.reset();
  slot->shape.reset();
  slot->childShape.reset();
  slot->meshInterface.reset();
  slot->mesh.reset();
  slot->ignored.clear();
  slot->alive = false;
  w.bodyIds.Release(id.index);
  --w.liveCount;
}

// Replaces the shape and keeps the body's id, pose and settings. Returns false and leaves the body
// as it was if the id is unknown, the shape is invalid, or a dynamic body is given a mesh.
bool PhysicsWorld::SetShape(BodyId id, const ShapeDesc& desc) {
  Impl& w = *impl_;
  BodySlot* slot = w.Find(id);
  if (!slot) return false;
  if (desc.type == ShapeType::Mesh && slot->type == BodyType::Dynamic) {
    Log::Warning("[PhysicsWorld::SetShape] a mesh body cannot be simulated");
    return false;
  }
  // A scratch slot receives the mesh data, so a failed build cannot disturb what the current shape
  // still reads.
  BodySlot fresh;
  std::string error;
  std::unique_ptr<btCollisionShape> shape = MakeShape(desc, fresh, error);
  if (!shape) {
    Log::Error("[PhysicsWorld::SetShape] " + error);
    return false;
  }
  if (slot->enabled) w.Withdraw(*slot);
  // The old shapes are held until the function returns, because the body points at them until
  // setCollisionShape below.
  std::unique_ptr<btCollisionShape> oldShape = std::move(slot->shape);
  std::unique_ptr<btCollisionShape> oldChild = std::move(slot->childShape);
  std::unique_ptr<btStridingMeshInterface> oldMesh = std::move(slot->meshInterface);
  if (desc.center != Vector3(0.0f)) {
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(desc.center)), shape.get());
    slot->childShape = std::move(shape);
    slot->shape = std::move(compound);
  } else {
    slot->shape = std::move(shape);
  }
  slot->meshInterface = std::move(fresh.meshInterface);
  slot->mesh = std::move(fresh.mesh);
  slot->body->setCollisionShape(slot->shape.get());
  // A dynamic body needs the inertia of its new shape.
  w.ApplyKind(*slot);
  if (slot->enabled) w.Insert(*slot);
  return true;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return impl_->liveCount; }

// A disabled body leaves Bullet's world but keeps its slot, pose and id. CollectEvents sends no
// exit events for pairs it was part of.
void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->enabled == enabled) return;
  slot->enabled = enabled;
  if (enabled) {
    impl_->ApplyKind(*slot);
    impl_->Insert(*slot);
  } else {
    impl_->Withdraw(*slot);
  }
  // Done last, when the body's presence in the world is already settled.
  impl_->SyncJointsOf(*slot);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot && slot->enabled;
}

Vector3 PhysicsWorld::GetPosition(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot ? FromBt(slot->body->getWorldTransform().getOrigin()) : Vector3(0.0f);
}

Quaternion PhysicsWorld::GetRotation(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  // The identity rotation, with w first.
  return slot ? FromBt(slot->body->getWorldTransform().getRotation()) : Quaternion(1, 0, 0, 0);
}

// Places the body at once, with no motion implied. A position that is not finite is ignored.
void PhysicsWorld::SetPose(BodyId id, Vector3 position, Quaternion rotation) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || !Finite(position)) return;
  btTransform t(ToBt(glm::normalize(rotation)), ToBt(position));
  btRigidBody& body = *slot->body;
  body.setWorldTransform(t);
  // Matching the two transforms keeps Bullet from reading the jump as movement between two steps.
  body.setInterpolationWorldTransform(t);
  if (slot->type == BodyType::Kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (slot->type == BodyType::Dynamic) body.activate(true);
  if (slot->type == BodyType::Static) ++impl_->staticChanges;
  // Refreshes the bounds now, so a query made before the next step searches for the body in its
  // new place.
  if (slot->enabled) impl_->world.updateSingleAabb(&body);
}

// Moves a kinematic body so that the step can see its speed and push dynamic bodies accordingly;
// other types are simply placed by SetPose.
void PhysicsWorld::MoveKinematic(BodyId id, Vector3 position, Quaternion rotation) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || !Finite(position)) return;
  if (slot->type != BodyType::Kinematic) {
    SetPose(id, position, rotation);
    return;
  }
  // The interpolation transform keeps the previous pose; the step turns the difference into the
  // body's velocity.
  slot->body->setWorldTransform(btTransform(ToBt(glm::normalize(rotation)), ToBt(position)));
  // A disabled body has no bounds in the broadphase; Insert computes them from the new pose when
  // it is enabled.
  if (!slot->enabled) return;
  // A body Bullet treats as static gets roomy bounds, which saves most updates of the tree; one
  // that carries motion gets exact ones.
  if (Impl::FixedForBullet(*slot)) {
    impl_->RefitLoosely(*slot->body);
  } else {
    impl_->world.updateSingleAabb(slot->body.get());
  }
}

void PhysicsWorld::Impl::RefitLoosely(btRigidBody& body) {
  // Metres of room around the body's bounds: a running bot's limbs leave them every few steps.
  constexpr float kSlack = 0.3f;
  btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  // A body outside the world has no proxy and nothing to refit.
  if (!proxy) return;
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
  // Bullet's own bounds also reach the distance at which contacts are kept.
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= reach;
  hi += reach;
  const btVector3& oldLo = proxy->m_aabbMin;
  const btVector3& oldHi = proxy->m_aabbMax;
  // Leaving the contact distance aside, a body spanning 0 to 1 is stored as -0.3 to 1.3. Moved by
  // 0.2 it spans 0.2 to 1.2, still inside, and the tree is left alone; moved by 0.4 it reaches 1.4
  // and is stored again as 0.1 to 1.7.
  const bool inside = lo.x() >= oldLo.x() && lo.y() >= oldLo.y() && lo.z() >= oldLo.z() && hi.x() <= oldHi.x() &&
                      hi.y() <= oldHi.y() && hi.z() <= oldHi.z();
  if (inside) return;
  const btVector3 slack(kSlack, kSlack, kSlack);
  broadphase.setAabb(proxy, lo - slack, hi + slack, &dispatcher);
}

BodyType PhysicsWorld::GetType(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  // An unknown id also reads as Static; IsValid tells the two apart.
  return slot ? slot->type : BodyType::Static;
}

// Changes the type in place, keeping id and pose. The body is taken out under its old type and
// inserted under the new one, because Bullet files it by its flags when it is added.
void PhysicsWorld::SetType(BodyId id, BodyType type) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type == type) return;
  // The slot holds a mesh just when its shape is one.
  if (type == BodyType::Dynamic && slot->mesh) {
    Log::Warning("[PhysicsWorld::SetType] a mesh body cannot be simulated");
    return;
  }
  if (slot->enabled) impl_->Withdraw(*slot);
  slot->type = type;
  impl_->ApplyKind(*slot);
  if (type == BodyType::Static) {  // a frozen ragdoll's limb keeps no speed it had when it stopped
    slot->body->setLinearVelocity(btVector3(0, 0, 0));
    slot->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  // Drops the difference to the earlier pose, which a body turned kinematic would otherwise be
  // given as velocity in the next step.
  slot->body->setInterpolationWorldTransform(slot->body->getWorldTransform());
  if (slot->enabled) impl_->Insert(*slot);
  impl_->SyncJointsOf(*slot);
}

int PhysicsWorld::GetLayer(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  // The -1 for an unknown id lets PhysicsScene::SyncToWorld skip colliders whose body is gone.
  return slot ? slot->layer : -1;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || layer < 0 || layer >= kLayerCount || slot->layer == layer) return;
  if (slot->enabled) impl_->Withdraw(*slot);
  slot->layer = layer;
  // Queries read the layer from this field and collisions from the group and mask set by Insert,
  // so both have to be renewed.
  slot->body->setUserIndex3(Impl::QueryLayer(*slot));
  impl_->ApplyKind(*slot);
  if (slot->enabled) impl_->Insert(*slot);
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot && slot->trigger;
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->trigger == isTrigger) return;
  if (slot->enabled) impl_->Withdraw(*slot);
  slot->trigger = isTrigger;
  impl_->ApplyKind(*slot);
  if (slot->enabled) impl_->Insert(*slot);
}

void* PhysicsWorld::GetUserData(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  // Null once the body is removed, which is how PhysicsScene::Dispatch notices that an earlier
  // callback destroyed one side of a contact.
  return slot ? slot->userData : nullptr;
}

void PhysicsWorld::SetUserData(BodyId id, void* userData) {
  if (BodySlot* slot = impl_->Find(id)) slot->userData = userData;
}

float PhysicsWorld::GetMass(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot ? slot->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || !(mass > 0)) return;
  // Stored for bodies of any type; a static or kinematic one uses it once it becomes dynamic.
  slot->mass = mass;
  impl_->ApplyKind(*slot);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodySlot* slot = impl_->Find(id);
  if (!slot) return;
  slot->useGravity = useGravity;
  impl_->ApplyKind(*slot);
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot && slot->useGravity;
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
  BodySlot* slot = impl_->Find(id);
  if (!slot) return;
  // With the zero as first argument, std::max turns NaN into 0 as well as negative values.
  slot->drag = std::max(0.0f, drag);
  slot->angularDrag = std::max(0.0f, angularDrag);
  slot->body->setDamping(DampingFor(slot->drag), DampingFor(slot->angularDrag));
}

void PhysicsWorld::SetMaterial(BodyId id, const PhysicsMaterial& m) {
  BodySlot* slot = impl_->Find(id);
  if (!slot) return;
  slot->body->setFriction(m.friction);
  slot->body->setRestitution(m.bounciness);
  slot->body->setRollingFriction(m.rollingFriction);
  slot->body->setSpinningFriction(m.rollingFriction);
}

void PhysicsWorld::GetBounds(BodyId id, Vector3& min, Vector3& max) const {
  const BodySlot* slot = impl_->Find(id);
  if (!slot) {
    min = max = Vector3(0.0f);
    return;
  }
  btVector3 lo, hi;
  // Measured from the shape at the current pose, so it has none of the slack RefitLoosely adds to
  // the broadphase bounds.
  slot->shape->getAabb(slot->body->getWorldTransform(), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  // Fixed bodies are parked in Bullet's sleeping state as well, so the type is checked to report
  // only a dynamic body at rest.
  return slot && slot->type == BodyType::Dynamic && !slot->body->isActive();
}

void PhysicsWorld::WakeUp(BodyId id) {
  BodySlot* slot = impl_->Find(id);
  if (slot && slot->type == BodyType::Dynamic) slot->body->activate(true);
}

// --- dynamics ----------------------------------------------------------------------------------

Vector3 PhysicsWorld::GetVelocity(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot ? FromBt(slot->body->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetVelocity(BodyId id, Vector3 v) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(v)) return;
  slot->body->setLinearVelocity(ToBt(v));
  // A sleeping body would keep the new velocity without moving, so it is woken.
  slot->body->activate(true);
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  return slot ? FromBt(slot->body->getAngularVelocity()) : Vector3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 w) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(w)) return;
  slot->body->setAngularVelocity(ToBt(w));
  slot->body->activate(true);
}

// Force and Acceleration add up until the next step applies them over its duration; Impulse and
// VelocityChange alter the velocity at once. Bodies that are not dynamic and vectors that are not
// finite are ignored.
void PhysicsWorld::AddForce(BodyId id, Vector3 f, ForceMode mode) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(f)) return;
  btRigidBody& body = *slot->body;
  body.activate(true);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(ToBt(f)); break;
    // Multiplying by the mass cancels Bullet's division by it: 3 m/s^2 on 2 kg becomes 6 N, which
    // gives 3 m/s^2 again.
    case ForceMode::Acceleration: body.applyCentralForce(ToBt(f * slot->mass)); break;
    case ForceMode::Impulse: body.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(f)); break;
  }
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vector3 f, Vector3 position, ForceMode mode) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(f) || !Finite(position)) return;
  btRigidBody& body = *slot->body;
  body.activate(true);
  // Bullet takes the point of attack relative to the centre of mass; the further the force passes
  // from that centre, the more it turns the body.
  const btVector3 rel = ToBt(position) - body.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBt(f), rel); break;
    case ForceMode::Acceleration: body.applyForce(ToBt(f * slot->mass), rel); break;
    case ForceMode::Impulse: body.applyImpulse(ToBt(f), rel); break;
    // The centre's velocity changes by f whatever the mass, while the spin it causes still depends
    // on the inertia.
    case ForceMode::VelocityChange: body.applyImpulse(ToBt(f * slot->mass), rel); break;
  }
}

void PhysicsWorld::AddTorque(BodyId id, Vector3 t, ForceMode mode) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(t)) return;
  btRigidBody& body = *slot->body;
  body.activate(true);
  // Acceleration and velocity change ignore the inertia: scale by the world inertia tensor.
  const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: body.applyTorque(ToBt(t)); break;
    case ForceMode::Acceleration: body.applyTorque(inertia * ToBt(t)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(ToBt(t)); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + ToBt(t)); break;
  }
}

void PhysicsWorld::AddRelativeTorque(BodyId id, Vector3 t, ForceMode mode) {
  const BodySlot* slot = impl_->Find(id);
  if (!slot) return;
  // Turns the vector from the body's own axes into world axes; AddTorque makes the remaining
  // checks.
  AddTorque(id, GetRotation(id) * t, mode);
}

// Pushes a dynamic body away from a point, weaker with distance and applied off centre so that it
// can also spin.
void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vector3 position, float radius,
                                     float upwardsModifier, ForceMode mode) {
  BodySlot* slot = impl_->Find(id);
  if (!slot || slot->type != BodyType::Dynamic || !Finite(position) || !std::isfinite(force)) return;
  Vector3 lo, hi;
  GetBounds(id, lo, hi);
  // The nearest point of the body's box, not its centre, sets the distance; an explosion inside
  // the box has distance 0 and full strength.
  const Vector3 nearest = glm::clamp(position, lo, hi);
  const float distance = glm::length(nearest - position);
  float magnitude = force;
  // A radius of 0 or less means no limit and no falloff. Otherwise the force drops evenly to
  // nothing at the edge: 100 with radius 10 at distance 2.5 leaves 75.
  if (radius > 0.0f) {
    if (distance > radius) return;
    magnitude *= 1.0f - distance / radius;
  }
  const Vector3 centre = FromBt(slot->body->getCenterOfMassPosition());
  // Lowering the origin of the push adds lift. For a centre 3 m to the side at the same height, a
  // modifier of 4 gives the direction (3, 4) / 5, so 0.6 sideways and 0.8 up.
  Vector3 direction = centre - (position - Vector3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(direction);
  // Straight up when the centre lies on the origin of the push and no direction can be derived.
  direction = len > 1e-5f ? direction / len : Vector3(0.0f, 1.0f, 0.0f);
  AddForceAtPosition(id, direction * magnitude, nearest, mode);
}

void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore) {
  Impl& w = *impl_;
  BodySlot* sa = w.Find(a);
  BodySlot* sb = w.Find(b);
  // A repeated call is dropped here, so an id appears once at most in each ignore list.
  if (!sa || !sb || sa == sb || IsIgnoringCollision(a, b) == ignore) return;
  // Recorded on both bodies, as the pair filter asks both sides and RemoveBody finds the partners
  // through either list.
  sa->body->setIgnoreCollisionCheck(sb->body.get(), ignore);
  sb->body->setIgnoreCollisionCheck(sa->body.get(), ignore);
  if (ignore) {
    sa->ignored.push_back(b);
    sb->ignored.push_back(a);
    btBroadphaseProxy* pa = sa->body->getBroadphaseHandle();
    btBroadphaseProxy* pb = sb->body->getBroadphaseHandle();
    // The filter is asked when a pair is created, so one that already exists has to be removed by
    // hand. Its contacts go with it, and the next step reports an exit if the two were touching.
    if (pa && pb) w.world.getPairCache()->removeOverlappingPair(pa, pb, &w.dispatcher);
  } else {
    std::erase(sa->ignored, b);
    std::erase(sb->ignored, a);
    // Pairs are found again when the bodies' bounds next change; force it for both.
    if (sa->enabled) w.world.updateSingleAabb(sa->body.get());
    if (sb->enabled) w.world.updateSingleAabb(sb->body.get());
  }
}

bool PhysicsWorld::IsIgnoringCollision(BodyId a, BodyId b) const {
  const BodySlot* sa = impl_->Find(a);
  // One list is enough to look at, because both are kept in step.
  return sa && std::find(sa->ignored.begin(), sa->ignored.end(), b) != sa->ignored.end();
}

// --- settings --------------------------------------------------------------------------------

Vector3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

// Each body carries its own gravity, since ApplyKind opts it out of the world's, so the new value
// is handed to them one by one. Disabled bodies are included, and sleeping dynamic ones wake.
void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->gravity = gravity;
  for (BodySlot& slot : impl_->slots) {
    if (slot.alive) impl_->ApplyKind(slot);
  }
}

const CollisionMatrix& PhysicsWorld::Matrix() const { return impl_->matrix; }

// Enabled bodies on either layer are inserted again because their masks were copied from the
// matrix at insertion. Disabled ones take the new row when they are next enabled.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collides) {
  impl_->matrix.SetCollides(a, b, collides);
  for (BodySlot& slot : impl_->slots) {
    if (!slot.alive || !slot.enabled) continue;
    if (slot.layer != a && slot.layer != b) continue;
    impl_->Withdraw(slot);
    impl_->ApplyKind(slot);
    impl_->Insert(slot);
  }
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

std::uint32_t PhysicsWorld::ActingLayers() const {
  std::uint32_t acting = 0;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    // One bit for each layer that has an acting body; PhysicsScene uses it to leave colliders
    // unmoved that no such body can meet.
    if (!impl_->actingBodies[static_cast<std::size_t>(layer)].empty()) acting |= 1u << layer;
  }
  return acting;
}

// The acting layers and those that collide with one. If only layer 2 acts and only layer 5
// collides with it, the result is bits 2 and 5, which is 36.
std::uint32_t PhysicsWorld::LayersTouchedByStep() const {
  const std::uint32_t acting = ActingLayers();
  std::uint32_t touched = acting;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (impl_->matrix.Row(layer) & acting) touched |= 1u << layer;
  }
  return touched;
}

// Writes as many bounds as fit and returns how many acting bodies there are, which can be more.
// PhysicsScene::NearestMoverSq relies on that to notice that its array was too small.
int PhysicsWorld::ActingBounds(std::uint32_t layers, std::span<Bounds> out) const {
  // A body's speed over two steps, and Bullet's contact distance besides.
  constexpr float kMargin = 0.05f;
  int count = 0;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!((layers >> layer) & 1u)) continue;
    for (std::uint32_t index : impl_->actingBodies[static_cast<std::size_t>(layer)]) {
      if (static_cast<std::size_t>(count) < out.size()) {
        const btRigidBody& body = *impl_->slots[index].body;
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
        // Were the fixed step 0.02 s, a body at 10 m/s would get 10 * 2 * 0.02 + 0.05 = 0.45 m of
        // room on each side.
        const float travel = body.getLinearVelocity().length() * 2.0f * kFixedStep + kMargin;
        const Vector3 grow(travel);
        out[static_cast<std::size_t>(count)] = Bounds{FromBt(lo) - grow, FromBt(hi) + grow};
      }
      ++count;
    }
  }
  return count;
}

std::uint64_t PhysicsWorld::StaticChanges() const { return impl_->staticChanges; }

float PhysicsWorld::ShapeReach(BodyId id) const {
  const BodySlot* slot = impl_->Find(id);
  if (!slot) return 0.0f;
  btVector3 centre;
  btScalar radius;
  slot->shape->getBoundingSphere(centre, radius);
  // The radius of a sphere about the body's origin that holds the shape in any rotation: a
  // bounding sphere of 0.5 centred 0.3 away reaches 0.8.
  return centre.length() + radius;
}

void PhysicsWorld::SetQueryHook(QueryHook* hook) { impl_->queryHook = hook; }

// --- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  // Refuses NaN along with zero and negative times; the events of the previous step then stay as
  // they are.
  if (!(dt > 0.0f)) return;
  // Contacts report the velocities the bodies met with, not what the solver left of them.
  Impl& w = *impl_;
  // Indexed by slot, like the user index of a body, and sized again each step because slots may
  // have been added.
  w.preStepVelocity.resize(w.slots.size());
  for (std::size_t i = 0; i < w.slots.size(); ++i) {
    const BodySlot& slot = w.slots[i];
    w.preStepVelocity[i] = slot.alive ? FromBt(slot.body->getLinearVelocity()) : Vector3(0.0f);
  }
  // With 0 substeps Bullet advances by exactly dt in one pass, without saving up time or
  // interpolating.
  impl_->world.stepSimulation(dt, 0, dt);
  ++impl_->stepCount;
  impl_->CollectEvents();
}

// A view of the world's own list, which the next step clears and refills; a caller that may
// trigger changes while reading should copy it first, as PhysicsScene::Dispatch does.
std::span<const ContactEvent> PhysicsWorld::Events() const { return impl_->events; }
std::uint64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }

// Turns Bullet's contact manifolds into events. Pairs touching now but not in the previous step
// give an enter event, pairs that were touching and no longer are give an exit, and lasting
// contacts give none.
void PhysicsWorld::Impl::CollectEvents() {
  constexpr float kTouching = 0.01f;  // metres of separation still counted as contact
  events.clear();
  pairs.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int count = manifold->getNumContacts();
    int touching = -1;
    float impulse = 0.0f;
    for (int i = 0; i < count; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() < kTouching) {
        // The first touching point stands for the whole contact in the event, while the impulse is
        // summed over the manifold's touching points.
        if (touching < 0) touching = i;
        impulse += pt.getAppliedImpulse();
      }
    }
    if (touching < 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    PairRecord record;
    record.a = IdOf(a);
    record.b = IdOf(b);
    // Bullet may list the same two bodies in either order, so the key puts the lower index first:
    // bodies 7 and 3 give the same key as 3 and 7. The event itself keeps Bullet's order, which
    // the direction of the normal depends on.
    const bool aFirst = record.a.index < record.b.index;
    const BodyId lo = aFirst ? record.a : record.b;
    const BodyId hi = aFirst ? record.b : record.a;
    record.indices = (static_cast<std::uint64_t>(lo.index) << 32) | hi.index;
    // Ordered like the indices, so a new body in a reused slot is not mistaken for the old
    // partner.
    record.generations = (static_cast<std::uint64_t>(lo.generation) << 32) | hi.generation;
    record.trigger = !a->hasContactResponse() || !b->hasContactResponse();
    pairs.push_back(record);
    // The search works because the previous pairs were sorted at the end of the last step. It
    // yields the first record not less than this one, so the bodies still have to be compared.
    auto known = std::lower_bound(previousPairs.begin(), previousPairs.end(), record);
    if (known != previousPairs.end() && known->SameBodies(record)) continue;
    // A pair can have several manifolds (compound shapes): report it once.
    bool repeated = false;
    // Stops before the last entry, which is this record itself.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) repeated |= pairs[i].SameBodies(record);
    if (repeated) continue;
    ContactEvent e;
    e.kind = record.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
    e.a = record.a;
    e.b = record.b;
    const btManifoldPoint& pt = manifold->getContactPoint(touching);
    e.point = FromBt(pt.getPositionWorldOnB());
    e.normal = FromBt(pt.m_normalWorldOnB);
    e.relativeVelocity = preStepVelocity[static_cast<std::size_t>(a->getUserIndex())] -
                         preStepVelocity[static_cast<std::size_t>(b->getUserIndex())];
    e.impulse = impulse;
    events.push_back(e);
  }
  // Sorting puts the several manifolds of one pair side by side for unique, and prepares the list
  // for the searches below and in the next step.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const PairRecord& x, const PairRecord& y) { return x.SameBodies(y); }),
              pairs.end());
  for (const PairRecord& old : previousPairs) {
    if (std::binary_search(pairs.begin(), pairs.end(), old)) continue;
    const BodySlot* sa = Find(old.a);
    const BodySlot* sb = Find(old.b);
    // Removed or disabled bodies leave silently.
    if (!sa || !sb || !sa->enabled || !sb->enabled) continue;
    ContactEvent e;
    // Uses the trigger state noted while they touched, so an exit is of the same kind as its enter
    // even if the flag has changed since.
    e.kind = old.trigger ? ContactEvent::Kind::TriggerExit : ContactEvent::Kind::CollisionExit;
    e.a = old.a;
    e.b = old.b;
    events.push_back(e);
  }
  // The current pairs become the previous ones, and the older list is left to be cleared and
  // reused, so neither gives up its storage.
  std::swap(pairs, previousPairs);
}

}  // namespace Engine::Physics
