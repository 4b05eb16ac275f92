#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Components.h"

namespace Engine {
namespace {
PhysicsScene* g_current = nullptr;

Collider* ColliderOf(const Physics::PhysicsWorld& world, Physics::BodyId id) {
  return static_cast<Collider*>(world.GetUserData(id));
}
}  // namespace

PhysicsScene::PhysicsScene(Physics::CollisionMatrix matrix) : world_(matrix), previous_(g_current) {
  g_current = this;
  events_.reserve(64);
  world_.SetQueryHook(this);
}

PhysicsScene::~PhysicsScene() {
  world_.SetQueryHook(nullptr);
  // Objects may outlive the scene's world (torn down later): cut their bodies loose first.
  for (Collider* c : attached_) c->ForgetWorld();
  // Scenes may end in any order: unlink this one from the chain of earlier ones.
  if (g_current == this) {
    g_current = previous_;
  } else {
    for (PhysicsScene* s = g_current; s; s = s->previous_) {
      if (s->previous_ == this) {
        s->previous_ = previous_;
        break;
      }
    }
  }
}

PhysicsScene* PhysicsScene::Current() { return g_current; }

void PhysicsScene::Register(Collider& collider) {
  Unregister(collider);
  if (!collider.Body() || !collider.followsTransform_) return;
  if (world_.GetType(collider.Body()) == Physics::BodyType::Dynamic) {
    simulated_.push_back(&collider);
  } else {
    fixed_.push_back(&collider);
  }
}

void PhysicsScene::Unregister(Collider& collider) {
  std::erase(fixed_, &collider);
  std::erase(simulated_, &collider);
  std::erase_if(waiting_, [&collider](const Waiting& w) { return w.collider == &collider; });
}

void PhysicsScene::Refile(Collider& collider) {
  const bool fixed = std::find(fixed_.begin(), fixed_.end(), &collider) != fixed_.end();
  // A fixed body may wait for its push: a limb let go as a ragdoll starts where it is drawn.
  if (fixed) Push(collider);
  if (fixed || std::find(simulated_.begin(), simulated_.end(), &collider) != simulated_.end()) Register(collider);
}

void PhysicsScene::Attach(Collider& collider) {
  if (std::find(attached_.begin(), attached_.end(), &collider) == attached_.end()) attached_.push_back(&collider);
}

void PhysicsScene::Detach(Collider& collider) {
  std::erase(attached_, &collider);
  Unregister(collider);
}

// Metres a collider's measured reach may be exceeded by between two pushes (a limb stretched
// further than ever before).
constexpr float kReachMargin = 0.5f;

void PhysicsScene::SyncToWorld() {
  movers_.clear();
  waiting_.clear();
  unpushedLayers_ = 0;
  lastRoot_ = nullptr;  // transforms moved since the last step
  nearestRoot_ = nullptr;
  const std::uint32_t acting = world_.ActingLayers();
  for (Collider* c : fixed_) {
    const int layer = world_.GetLayer(c->Body());
    if (layer < 0) continue;
    if (c->IsTrigger() || StepMayReach(*c, layer, acting)) {
      Push(*c);
    } else {
      waiting_.push_back({c, layer});
      unpushedLayers_ |= 1u << layer;
    }
  }
}

const Vector3& PhysicsScene::RootPosition(const Transform& root) {
  if (&root != lastRoot_) {
    lastRoot_ = &root;
    lastRootPosition_ = root.Position();
  }
  return lastRootPosition_;
}

bool PhysicsScene::StepMayReach(const Collider& c, int layer, std::uint32_t acting) {
  const std::uint32_t meets = world_.Matrix().Row(layer) & acting;
  if (!meets) return false;
  const Transform& root = c.transform().Root();
  if (c.reachRoot_ != &root) return true;
  // A bot's limbs come in a row and share their root: the nearest mover is found once for them.
  if (&root != nearestRoot_ || meets != nearestLayers_) {
    nearestRoot_ = &root;
    nearestLayers_ = meets;
    nearestMoverSq_ = NearestMoverSq(meets, RootPosition(root));
  }
  const float reach = c.reach_ + kReachMargin;
  return nearestMoverSq_ <= reach * reach;
}

float PhysicsScene::NearestMoverSq(std::uint32_t layers, Vector3 centre) {
  auto known = std::find_if(movers_.begin(), movers_.end(), [layers](const Movers& m) { return m.layers == layers; });
  if (known == movers_.end()) {
    Movers& m = movers_.emplace_back();
    m.layers = layers;
    m.count = world_.ActingBounds(layers, m.bounds);
    known = movers_.end() - 1;
  }
  if (known->count > kMaxMovers) return 0.0f;
  float nearestSq = std::numeric_limits<float>::infinity();
  for (int i = 0; i < known->count; ++i) {
    const Physics::Bounds& b = known->bounds[static_cast<std::size_t>(i)];
    nearestSq = std::min(nearestSq, SqrMagnitude(glm::clamp(centre, b.min, b.max) - centre));
  }
  return nearestSq;
}

void PhysicsScene::BeforeQuery(std::uint32_t layerMask, const Physics::QueryRegion& region) {
  const std::uint32_t due = layerMask & unpushedLayers_;
  if (!due) return;
  // Every query scans the waiting colliders. In a crowd far beyond a match's (thousands of limbs)
  // that would make a step cost queries times limbs; there the first query of a step pushes them
  // all, so a step stays linear in the crowd, as pushing every collider in the step itself was.
  if (waiting_.size() > kMostWaitingScanned) {
    for (const Waiting& w : waiting_) Push(*w.collider);
    waiting_.clear();
    unpushedLayers_ = 0;
    return;
  }
  // Transforms may have moved since the last query (a frame between two steps).
  lastRoot_ = nullptr;
  for (std::size_t i = 0; i < waiting_.size();) {
    Collider& c = *waiting_[i].collider;
    const Transform& root = c.transform().Root();
    const bool reached = ((due >> waiting_[i].layer) & 1u) &&
                         (c.reachRoot_ != &root || region.Reaches(RootPosition(root), c.reach_ + kReachMargin));
    if (!reached) {
      ++i;
      continue;
    }
    Push(c);
    waiting_[i] = waiting_.back();
    waiting_.pop_back();
  }
  if (waiting_.empty()) unpushedLayers_ = 0;
}

void PhysicsScene::Push(Collider& c) {
  const Vector3 p = c.transform().Position();
  const Quaternion q = c.transform().Rotation();
  if (c.shapeReach_ < 0.0f) c.shapeReach_ = world_.ShapeReach(c.Body());
  const Transform& root = c.transform().Root();
  const float reach = glm::length(p - root.Position()) + c.shapeReach_;
  c.reach_ = c.reachRoot_ == &root ? std::max(c.reach_, reach) : reach;
  c.reachRoot_ = &root;
  if (p == c.syncedPosition_ && q == c.syncedRotation_) return;
  if (world_.GetType(c.Body()) == Physics::BodyType::Kinematic) {
    world_.MoveKinematic(c.Body(), p, q);
  } else {
    world_.SetPose(c.Body(), p, q);
  }
  c.syncedPosition_ = p;
  c.syncedRotation_ = q;
}

void PhysicsScene::SyncFromWorld() {
  for (Collider* c : simulated_) {
    if (world_.IsSleeping(c->Body())) continue;
    const Vector3 p = world_.GetPosition(c->Body());
    const Quaternion q = world_.GetRotation(c->Body());
    c->transform().SetPositionAndRotation(p, q);
    c->syncedPosition_ = p;
    c->syncedRotation_ = q;
  }
}

void PhysicsScene::Dispatch() {
  // Callbacks may add or remove colliders: walk a copy of this step's events, and resolve every
  // body again (a removed body resolves to nothing).
  events_.assign(world_.Events().begin(), world_.Events().end());
  for (const Physics::ContactEvent& e : events_) {
    Collider* a = ColliderOf(world_, e.a);
    Collider* b = ColliderOf(world_, e.b);
    if (!a || !b) continue;
    const Ref<Collider> refA(a), refB(b);
    auto deliver = [&](Collider& receiver, Collider& other, bool receiverIsA) {
      // The receiver's components as they are now (callbacks may add more); the list is reused so
      // that contacts allocate nothing once it has grown.
      receivers_.clear();
      for (const auto& c : receiver.gameObject().Components()) receivers_.push_back(c.get());
      for (Component* component : receivers_) {
        if (!component->IsActiveAndEnabled()) continue;
        switch (e.kind) {
          case Physics::ContactEvent::Kind::TriggerEnter: component->OnTriggerEnter(other); break;
          case Physics::ContactEvent::Kind::TriggerExit: component->OnTriggerExit(other); break;
          case Physics::ContactEvent::Kind::CollisionEnter:
          case Physics::ContactEvent::Kind::CollisionExit: {
            Collision collision;
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.gameObject = &other.gameObject();
            collision.point = e.point;
            collision.normal = receiverIsA ? e.normal : -e.normal;
            collision.relativeVelocity = receiverIsA ? -e.relativeVelocity : e.relativeVelocity;
            collision.impulse = e.impulse;
            if (e.kind == Physics::ContactEvent::Kind::CollisionEnter) {
              component->OnCollisionEnter(collision);
            } else {
              component->OnCollisionExit(collision);
            }
            break;
          }
        }
      }
    };
    deliver(*a, *b, true);
    Collider* liveA = refA.Get();
    Collider* liveB = refB.Get();
    if (liveA && liveB) deliver(*liveB, *liveA, false);
  }
}

void PhysicsScene::PhysicsStep(float dt) {
  SyncToWorld();
  world_.Step(dt);
  SyncFromWorld();
  Dispatch();
}

namespace Physics {
namespace {

bool Finish(PhysicsWorld& world, RaycastHit* hit) {
  if (hit) {
    hit->collider = static_cast<Collider*>(world.GetUserData(hit->body));
    hit->rigidbody = hit->collider ? hit->collider->attachedRigidbody() : nullptr;
  }
  return true;
}

}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, std::uint32_t mask,
             QueryTriggerInteraction triggers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene || !scene->World().Raycast(origin, direction, hit, maxDistance, mask, triggers)) return false;
  return Finish(scene->World(), hit);
}

bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit, std::uint32_t mask, QueryTriggerInteraction triggers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene || !scene->World().Linecast(start, end, hit, mask, triggers)) return false;
  return Finish(scene->World(), hit);
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                std::uint32_t mask, QueryTriggerInteraction triggers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene || !scene->World().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers)) return false;
  return Finish(scene->World(), hit);
}

int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
               std::uint32_t mask, QueryTriggerInteraction triggers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene) return 0;
  const int n = scene->World().RaycastAll(origin, direction, results, maxDistance, mask, triggers);
  for (int i = 0; i < n; ++i) Finish(scene->World(), &results[static_cast<std::size_t>(i)]);
  return n;
}

int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, std::uint32_t mask,
                  QueryTriggerInteraction triggers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (!scene || results.empty()) return 0;
  // The ids Bullet reports, as many as the caller can take: kept across queries (the main thread
  // alone queries), so only the largest query so far allocates.
  static std::vector<BodyId> bodies;
  if (bodies.size() < results.size()) bodies.resize(results.size());
  const int n = scene->World().OverlapSphere(center, radius, std::span<BodyId>(bodies.data(), results.size()), mask,
                                             triggers);
  int written = 0;
  for (int i = 0; i < n; ++i) {
    if (auto* c = static_cast<Collider*>(scene->World().GetUserData(bodies[i]))) results[static_cast<std::size_t>(written++)] = c;
  }
  return written;
}

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsScene* scene = PhysicsScene::Current()) scene->World().IgnoreCollision(a.Body(), b.Body(), ignore);
}

}  // namespace Physics
}  // namespace Engine
