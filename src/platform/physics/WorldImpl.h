#pragma once
// Private to this folder: the Bullet objects behind PhysicsWorld and the conversions to them.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

struct BodySlot {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;       // the shape on the body (a compound for offsets)
  std::unique_ptr<btCollisionShape> childShape;  // the real shape inside that compound
  std::unique_ptr<btStridingMeshInterface> meshInterface;
  std::shared_ptr<const TriangleMesh> mesh;
  std::vector<BodyId> ignored;  // partners of IgnoreCollision, to unlink on removal
  bool alive = false;
  bool enabled = true;
  std::vector<JointId> joints;  // the joints that hold this body
  BodyType type = BodyType::Static;
  int layer = 0;
  bool trigger = false;
  bool useGravity = true;
  bool carriesMotion = true;  // see BodyDesc
  BodyRole role = BodyRole::QueriesAndSimulation;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  void* userData = nullptr;
};

struct JointSlot {
  std::unique_ptr<btTypedConstraint> constraint;
  JointId id;
  BodyId a, b;
  bool alive = false;
  bool inWorld = false;
  bool collideConnected = false;
};

// Pairs are made only where something can happen: fixed bodies (static or kinematic) meet each
// other only when one of them is a trigger; static bodies never meet static ones.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
  static constexpr int kSolverIterations = 5;

  explicit Impl(CollisionMatrix m);
  ~Impl();

  BodySlot* Find(BodyId id);
  const BodySlot* Find(BodyId id) const;
  static BodyId IdOf(const btCollisionObject* object);
  // The layer queries find the body on, kept in Bullet's third user field: -1 for a body that no
  // query finds, which Accepts turns away with the layer test it makes anyway.
  static int QueryLayer(const BodySlot& slot);
  // Whether a query with this mask and trigger choice may report `object`. `ignore` (may be
  // null) is the querying body: it and the bodies it ignores collisions with are skipped.
  bool Accepts(const btCollisionObject* object, std::uint32_t mask, QueryTriggerInteraction triggers,
               const btCollisionObject* ignore) const;
  // Whether Bullet sees the body as static: a static body, or a kinematic one that carries no
  // motion (moved by its owner, never by the step).
  static bool FixedForBullet(const BodySlot& slot);
  // Whether the body takes part in a step beyond being met: moved by it, or sensing as a trigger.
  static bool ActsInStep(const BodySlot& slot) { return !FixedForBullet(slot) || slot.trigger; }
  // Tells the query hook, if any, where and on which layers a query is about to search.
  void BeforeQuery(std::uint32_t mask, const QueryRegion& region) const {
    if (queryHook) queryHook->BeforeQuery(mask, region);
  }
  // After a body that Bullet sees as static was moved: its broadphase bounds are kept loose, so
  // that most moves stay inside them and leave Bullet's tree alone (a living bot's limbs move
  // every step); only a body that left them gets new ones.
  void RefitLoosely(btRigidBody& body);
  // (Re)adds the body to the Bullet world with its filter; a body only queries find gets an empty
  // mask, so the broadphase makes no pair with it and the step's own sweeps pass it by.
  void Insert(BodySlot& slot);
  void Withdraw(BodySlot& slot);
  void ApplyKind(BodySlot& slot);  // flags, mass and gravity after a type or trigger change
  void FillHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
               float distance, Vector3 direction, RaycastHit* hit) const;
  void CollectEvents();
  JointSlot* FindJoint(JointId id);
  // Puts the joint into the simulation when both bodies are enabled and one of them is dynamic (a
  // joint between two fixed bodies has nothing to hold), takes it out otherwise.
  void SyncJoint(JointSlot& joint);
  // After the body was enabled, disabled or changed its type.
  void SyncJointsOf(const BodySlot& body);
  // Before the body goes.
  void DropJointsOf(BodySlot& body);
  void DropJoint(JointSlot& joint);

  // Closest hit of `shape` swept from `from` to `to`, skipping `ignore` and hits whose normal
  // does not oppose the motion. Returns the fraction of the motion, or 1 when nothing was hit.
  float SweepConvex(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                    std::uint32_t mask, const btCollisionObject* ignore, btVector3* normal,
                    btVector3* point, const btCollisionObject** hitObject) const;

  // Closest non-trigger hit of a ray on `mask`, skipping `ignore`; false when nothing is hit.
  bool RayIgnoring(const btVector3& from, const btVector3& to, std::uint32_t mask,
                   const btCollisionObject* ignore, btVector3* normal, float* fraction) const;

  // A touching pair, keyed by its two bodies in slot order (indices, then their generations, so
  // a body that reused a slot is a new pair).
  struct PairRecord {
    std::uint64_t indices = 0;
    std::uint64_t generations = 0;
    BodyId a, b;
    bool trigger = false;
    bool SameBodies(const PairRecord& o) const { return indices == o.indices && generations == o.generations; }
    friend bool operator<(const PairRecord& x, const PairRecord& y) {
      return x.indices != y.indices ? x.indices < y.indices : x.generations < y.generations;
    }
  };

  // Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, 4.4 MB
  // touched when the world is made; a ten-participant battle peaks near 220 manifolds. Past a
  // pool's end Bullet takes memory from the heap, so a busier scene still works.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  // A thrown ball meets the map's boxes (and frozen limbs) through Bullet's own sphere-box test,
  // which its default configuration leaves out for Bullet's general convex one, several times as
  // dear. Declared before the dispatcher that uses them.
  struct SphereBoxTests {
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    SphereBoxTests() { boxSphere.m_swapped = true; }
  };

  CollisionMatrix matrix;
  btDefaultCollisionConfiguration config{PoolSizes()};
  SphereBoxTests sphereBoxTests;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<BodySlot> slots;
  SlotAllocator bodyIds;  // indices and generations of `slots`
  std::vector<JointSlot> joints;
  SlotAllocator jointIds;  // indices and generations of `joints`
  std::size_t liveJoints = 0;
  std::size_t liveCount = 0;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  // Per layer: the slots of the enabled bodies that act in a step (see ActsInStep).
  std::array<std::vector<std::uint32_t>, kLayerCount> actingBodies;
  QueryHook* queryHook = nullptr;
  std::uint64_t staticChanges = 0;
  std::vector<ContactEvent> events;
  std::vector<Vector3> preStepVelocity;  // per slot, taken before each step
  std::vector<PairRecord> pairs;
  std::vector<PairRecord> previousPairs;
  std::uint64_t stepCount = 0;
};

}  // namespace Engine::Physics
