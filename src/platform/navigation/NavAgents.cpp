/*
 * Moves agents over a navigation mesh, each along a Detour path corridor. SetDestination finds a
 * polygon path and stores it in the agent's corridor; Update then steps the agents that have a
 * path and are not stopped, steering at the first corner, limiting acceleration and turning, and
 * letting the corridor keep the position on the mesh. Corners are cached between steps and looked
 * up again when the agent's movement makes them stale. Ids carry an index and a generation, and a
 * call with an id that no longer matches does nothing or returns a default.
 */
#include "platform/navigation/NavAgents.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/navigation/NavImpl.h"

namespace Engine::Navigation {
namespace {

// Steering aims at the first corner and needs the others just to see whether the end is near, so a
// few are enough. Measuring the path looks much further ahead.
constexpr int kMaxCorners = 4;
constexpr int kMaxCornersForDistance = 32;
// How far from a requested point, on each axis, the mesh is searched. Add, SetDestination and Warp
// fail when nothing is found within it.
constexpr float kSnap = 2.0f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

float HorizontalDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Closer than this to a corner the agent takes it as reached: the path then bends at the next one.
constexpr float kCornerReached = 0.05f;
// Farther than this off the straight line to the first corner (still turning out of the last
// bend), the agent finds its corners again: from there another corner may hide the first.
constexpr float kOffLine = 0.1f;

}  // namespace

// A slot outlives its agent: Remove clears alive, and Add may fill the same object again. Slots
// are held by pointer, so an Agent keeps its address when the list grows.
struct NavAgents::Agent {
  dtPathCorridor corridor;
  AgentParams params;
  bool alive = false;
  // Cleared on arrival, while status and destination keep their values.
  bool hasPath = false;
  bool stopped = false;
  PathStatus status = PathStatus::PathInvalid;
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Vector3 destination{0.0f};
  float yaw = 0.0f;
  // What RemainingDistance returns without a path: the distance left on arrival, or 0 after a
  // reset or warp.
  float remaining = 0.0f;

  // The next corners of the straightened path. The string-pulled path from a point on the way to
  // the first corner is the rest of the same path, so the corners hold until the corridor changes
  // (a new path, or the agent crossed into another polygon), the agent passes the first corner or
  // it strays from the straight line to it.
  std::array<float, kMaxCorners * 3> corners{};
  std::array<unsigned char, kMaxCorners> cornerFlags{};
  int cornerCount = 0;
  bool cornersValid = false;
  Vector3 cornersFrom{0.0f};  // where the agent stood when the corners were found
  // Length of the straightened path beyond the first corner, found on demand for
  // RemainingDistance and valid as long as the corners are.
  mutable float tailLength = 0.0f;
  // Mutable because RemainingDistance is const yet fills this cache.
  mutable bool tailValid = false;

  // The tail is measured from the first corner, so it cannot outlive the corners.
  void ForgetCorners() {
    cornersValid = false;
    tailValid = false;
  }
};

NavAgents::NavAgents(const NavMesh& mesh) : mesh_(mesh) {}
NavAgents::~NavAgents() = default;

NavAgents::Agent* NavAgents::Find(AgentId id) {
  if (!ids_.Matches(id.index, id.generation)) return nullptr;
  Agent* a = agents_[id.index].get();
  return a->alive ? a : nullptr;
}

// The cast is harmless to const callers because the other overload changes nothing.
const NavAgents::Agent* NavAgents::Find(AgentId id) const { return const_cast<NavAgents*>(this)->Find(id); }

// Snaps the position to the mesh before taking an id, so a failed call returns a default id and
// uses up no slot.
AgentId NavAgents::Add(Vector3 position, const AgentParams& params) {
  const NavMesh::Impl& m = mesh_.impl();
  const float extents[3] = {kSnap, kSnap, kSnap};
  float nearest[3];
  const dtPolyRef ref = m.Nearest(&position.x, extents, nearest, nullptr);
  if (!ref) return {};
  const auto [index, generation] = ids_.Acquire();
  // An index equal to the size means a new slot. A reused slot keeps the corridor buffer it was
  // given here, so init runs once per slot.
  if (index == agents_.size()) {
    agents_.push_back(std::make_unique<Agent>());
    agents_.back()->corridor.init(kMaxPathPolys);
  }
  Agent& a = *agents_[index];
  a.alive = true;
  a.params = params;
  a.hasPath = false;
  a.stopped = false;
  a.status = PathStatus::PathInvalid;
  a.velocity = Vector3(0.0f);
  a.remaining = 0.0f;
  a.ForgetCorners();
  a.corridor.reset(ref, nearest);
  a.position = V(nearest);
  a.destination = a.position;
  ++count_;
  return AgentId{index, generation};
}

void NavAgents::Remove(AgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  a->alive = false;
  ids_.Release(id.index);
  --count_;
}

bool NavAgents::IsValid(AgentId id) const { return Find(id) != nullptr; }
std::size_t NavAgents::Count() const { return count_; }

// On failure the agent keeps its former path, because nothing in it is written until the search
// has succeeded. A stopped agent accepts a destination but stays put until it is released.
bool NavAgents::SetDestination(AgentId id, Vector3 destination) {
  Agent* a = Find(id);
  if (!a) return false;
  const NavMesh::Impl& m = mesh_.impl();
  const float extents[3] = {kSnap, kSnap, kSnap};
  float end[3];
  const dtPolyRef endRef = m.Nearest(&destination.x, extents, end, nullptr);
  dtPolyRef startRef = a->corridor.getFirstPoly();
  if (!endRef || !startRef || !m.mesh->isValidPolyRef(startRef)) return false;
  int count = 0;
  // The polygons go into a buffer that belongs to the mesh and is shared by its agents, so they
  // are copied into the corridor before another search can overwrite them.
  const dtStatus status = m.query->findPath(startRef, endRef, &a->position.x, end, &m.filter, m.polys.data(),
                                            &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // When the goal cannot be reached, Detour returns a path to the polygon nearest to it. If the
  // goal lies in polygon 9 and the path is 1, 4, 6, the path is partial, and the end moves to the
  // closest point on 6.
  const bool partial = m.polys[static_cast<std::size_t>(count - 1)] != endRef;
  if (partial) m.query->closestPointOnPoly(m.polys[static_cast<std::size_t>(count - 1)], end, end, nullptr);
  a->corridor.setCorridor(end, m.polys.data(), count);
  a->destination = V(end);
  a->hasPath = true;
  a->status = partial ? PathStatus::PathPartial : PathStatus::PathComplete;
  a->ForgetCorners();
  return true;
}

void NavAgents::ResetPath(AgentId id) {
  Agent* a = Find(id);
  if (!a) return;
  a->hasPath = false;
  a->remaining = 0.0f;
  a->velocity = Vector3(0.0f);
  a->ForgetCorners();
  // Shrinks the corridor to the polygon underfoot, which the next SetDestination uses as its
  // start.
  a->corridor.reset(a->corridor.getFirstPoly(), &a->position.x);
}

// Jumps without checking that the two places are connected, and drops the path. If no mesh is near
// the target, the agent is left untouched.
bool NavAgents::Warp(AgentId id, Vector3 position) {
  Agent* a = Find(id);
  if (!a) return false;
  const float extents[3] = {kSnap, kSnap, kSnap};
  float nearest[3];
  const dtPolyRef ref = mesh_.impl().Nearest(&position.x, extents, nearest, nullptr);
  if (!ref) return false;
  a->corridor.reset(ref, nearest);
  a->ForgetCorners();
  a->position = V(nearest);
  a->destination = a->position;
  a->velocity = Vector3(0.0f);
  a->hasPath = false;
  a->remaining = 0.0f;
  return true;
}

// The path survives a stop. Velocity is zeroed, so the agent accelerates from rest when released.
void NavAgents::SetStopped(AgentId id, bool stopped) {
  if (Agent* a = Find(id)) {
    a->stopped = stopped;
    if (stopped) a->velocity = Vector3(0.0f);
  }
}

bool NavAgents::IsStopped(AgentId id) const {
  const Agent* a = Find(id);
  return a && a->stopped;
}

// An unknown id gets a reference to a shared dummy, so a caller can write through it without
// affecting an agent.
AgentParams& NavAgents::Params(AgentId id) {
  static AgentParams none;
  Agent* a = Find(id);
  return a ? a->params : none;
}

Vector3 NavAgents::Position(AgentId id) const {
  const Agent* a = Find(id);
  return a ? a->position : Vector3(0.0f);
}
Vector3 NavAgents::Velocity(AgentId id) const {
  const Agent* a = Find(id);
  return a ? a->velocity : Vector3(0.0f);
}
float NavAgents::Yaw(AgentId id) const {
  const Agent* a = Find(id);
  return a ? a->yaw : 0.0f;
}
void NavAgents::SetYaw(AgentId id, float degrees) {
  if (Agent* a = Find(id)) a->yaw = degrees;
}
Vector3 NavAgents::Destination(AgentId id) const {
  const Agent* a = Find(id);
  return a ? a->destination : Vector3(0.0f);
}
bool NavAgents::HasPath(AgentId id) const {
  const Agent* a = Find(id);
  return a && a->hasPath;
}
PathStatus NavAgents::Status(AgentId id) const {
  const Agent* a = Find(id);
  return a ? a->status : PathStatus::PathInvalid;
}

// Adds the distance to the first corner, measured afresh, to the cached length beyond it. With 3
// to the corner and a tail of 9 the result is 12; after moving 1 closer it is 11, without walking
// the path again.
float NavAgents::RemainingDistance(AgentId id) const {
  const Agent* a = Find(id);
  if (!a || !a->hasPath) return a ? a->remaining : 0.0f;
  RefreshCorners(const_cast<Agent&>(*a));
  if (a->cornerCount == 0) return 0.0f;
  if (!a->tailValid) {
    a->tailLength = TailLength(*a);
    a->tailValid = true;
  }
  return glm::length(V(a->corners.data()) - a->position) + a->tailLength;
}

// Starts at the second corner because the caller adds the leg from the agent to the first.
float NavAgents::TailLength(const Agent& a) const {
  const NavMesh::Impl& m = mesh_.impl();
  float corners[kMaxCornersForDistance * 3];
  unsigned char flags[kMaxCornersForDistance];
  dtPolyRef polys[kMaxCornersForDistance];
  auto& corridor = const_cast<dtPathCorridor&>(a.corridor);
  const int n = corridor.findCorners(corners, flags, polys, kMaxCornersForDistance, m.query.get(), &m.filter);
  float total = 0.0f;
  for (int i = 1; i < n; ++i) total += glm::length(V(&corners[i * 3]) - V(&corners[(i - 1) * 3]));
  // Beyond the corners examined, count the rest as a straight line.
  if (n == kMaxCornersForDistance && !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
    total += glm::length(a.destination - V(&corners[(n - 1) * 3]));
  }
  return total;
}

void NavAgents::RefreshCorners(Agent& a) const {
  if (a.cornersValid && !CornersOutOfDate(a)) return;
  const NavMesh::Impl& m = mesh_.impl();
  dtPolyRef polys[kMaxCorners];
  a.cornerCount = a.corridor.findCorners(a.corners.data(), a.cornerFlags.data(), polys, kMaxCorners, m.query.get(), &m.filter);
  a.cornersFrom = a.position;
  a.cornersValid = true;
  a.tailValid = false;
}

void NavAgents::Update(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  for (auto& slot : agents_) {
    if (slot->alive && slot->hasPath && !slot->stopped) Step(*slot, dt);
  }
}

void NavAgents::Update(AgentId id, float dt) {
  Agent* a = Find(id);
  if (a && dt > 0.0f && a->hasPath && !a->stopped) Step(*a, dt);
}

// Compares the direction to the corner when it was found with the direction now, ignoring height.
// No corners counts as up to date, since Step then ends the path.
bool NavAgents::CornersOutOfDate(const Agent& a) {
  if (a.cornerCount == 0) return false;
  const Vector3 corner = V(a.corners.data());
  if (HorizontalDistance(a.position, corner) <= kCornerReached) return true;
  const float aheadX = corner.x - a.cornersFrom.x, aheadZ = corner.z - a.cornersFrom.z;
  const float leftX = corner.x - a.position.x, leftZ = corner.z - a.position.z;
  const float aheadLength = std::sqrt(aheadX * aheadX + aheadZ * aheadZ);
  if (aheadLength < kCornerReached) return true;
  // Beyond the corner as seen from where the corners were found, or off the line to it.
  if (aheadX * leftX + aheadZ * leftZ < 0.0f) return true;
  // The cross product divided by aheadLength is the sideways distance from the line; multiplying
  // the limit instead avoids the division. From (0, 0) to a corner at (10, 0), an agent at (4,
  // 0.2) gives 2 against a limit of 1, so it has strayed.
  return std::fabs(aheadX * leftZ - aheadZ * leftX) > kOffLine * aheadLength;
}

void NavAgents::Step(Agent& a, float dt) {
  const NavMesh::Impl& m = mesh_.impl();
  RefreshCorners(a);
  const int n = a.cornerCount;
  const unsigned char* flags = a.cornerFlags.data();
  const float toEnd = HorizontalDistance(a.position, a.destination);
  // True when the last corner found is the end of the path, so at most three bends lie before it.
  const bool endInSight = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
  // Requiring a single corner stops an agent from arriving while a bend still separates it from a
  // nearby destination. The floor of 0.01 lets a stopping distance of 0 be met.
  if (n == 0 || (endInSight && n == 1 && toEnd <= std::max(a.params.stoppingDistance, 0.01f))) {
    // Arrived: the path is done.
    a.hasPath = false;
    a.velocity = Vector3(0.0f);
    a.remaining = toEnd;
    return;
  }
  const Vector3 target = V(a.corners.data());
  Vector3 direction(target.x - a.position.x, 0.0f, target.z - a.position.z);
  const float length = glm::length(direction);
  direction = length > 1e-5f ? direction / length : Vector3(0.0f);
  float speed = a.params.speed;
  if (endInSight && a.params.autoBraking) {
    // Brake so as to stop at the stopping distance.
    const float left = std::max(0.0f, (n == 1 ? toEnd : toEnd) - a.params.stoppingDistance);
    // Speed v needs v * v / (2 * a) to stop, hence the root: with acceleration 8 and 1 left, the
    // cap is 4.05. The small extra keeps the agent from stalling just short.
    speed = std::min(speed, std::sqrt(2.0f * a.params.acceleration * left) + 0.05f);
    // On the last leg a single step must not overshoot: with 0.02 left and a step of 0.02 s, the
    // speed is at most 1.
    if (n == 1) speed = std::min(speed, left / dt);
  }
  const Vector3 desired = direction * speed;
  const Vector3 change = desired - a.velocity;
  // The limit covers changes of direction as well as speed, so a fast agent swings wide at a bend.
  const float maxChange = a.params.acceleration * dt;
  const float changeLength = glm::length(change);
  a.velocity += changeLength > maxChange ? change * (maxChange / changeLength) : change;
  Vector3 next = a.position + a.velocity * dt;
  // Read before the move, to tell afterwards whether the agent crossed into another polygon.
  const dtPolyRef polyBefore = a.corridor.getFirstPoly();
  const int polysBefore = a.corridor.getPathCount();
  // The corridor slides the move along the mesh borders and sets the height, so the position is
  // read back from it and may differ from next.
  a.corridor.movePosition(&next.x, m.query.get(), &m.filter);
  a.position = V(a.corridor.getPos());
  if (a.corridor.getFirstPoly() != polyBefore || a.corridor.getPathCount() != polysBefore) a.ForgetCorners();
  const float planar = std::sqrt(a.velocity.x * a.velocity.x + a.velocity.z * a.velocity.z);
  // At a crawl the direction of travel is unreliable, so the agent keeps its facing.
  if (planar > 0.05f) {
    // With x before z, yaw 0 faces +Z and 90 faces +X.
    const float wanted = std::atan2(a.velocity.x, a.velocity.z) * 57.29578f;
    // Picks the shorter way round, given a yaw in [0, 360). From 350 to a wanted 10 the sum is
    // 200, which gives a turn of +20 rather than -340.
    float delta = std::fmod(wanted - a.yaw + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = a.params.angularSpeed * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    a.yaw = std::fmod(a.yaw + delta + 360.0f, 360.0f);
  }
}

}  // namespace Engine::Navigation
