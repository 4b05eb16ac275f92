#pragma once
// Agents that walk paths on a NavMesh: each keeps a corridor of polygons to its destination,
// steers at the next corner of the straightened path, and moves along the mesh surface. Agents
// do not avoid each other, so an update costs the same per agent however many there are.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/SlotId.h"
#include "platform/navigation/NavMesh.h"

namespace Engine::Navigation {

// An agent: a handle kept after its agent was removed resolves to nothing (see SlotId).
using AgentId = SlotId<struct AgentTag>;

struct AgentParams {
  float speed = 3.5f;              // m/s, top speed
  float acceleration = 8.0f;       // m/s^2
  float angularSpeed = 120.0f;     // degrees/s the facing turns toward the motion
  float stoppingDistance = 0.0f;   // metres: arrive this close to the destination
  bool autoBraking = true;         // slow down for the destination
};

class NavAgents {
 public:
  explicit NavAgents(const NavMesh& mesh);
  ~NavAgents();
  NavAgents(const NavAgents&) = delete;
  NavAgents& operator=(const NavAgents&) = delete;

  // Places an agent at the mesh point nearest `position` (within 2 m); empty when off the mesh.
  AgentId Add(Vector3 position, const AgentParams& params = {});
  void Remove(AgentId id);
  bool IsValid(AgentId id) const;
  std::size_t Count() const;

  // Plans a path to `destination` (moved to the mesh within 2 m). False, keeping the old path,
  // when the destination is off the mesh or unreachable from where the agent stands.
  bool SetDestination(AgentId id, Vector3 destination);
  void ResetPath(AgentId id);
  // Moves the agent to the mesh point nearest `position`, dropping its path.
  bool Warp(AgentId id, Vector3 position);

  void SetStopped(AgentId id, bool stopped);  // a stopped agent keeps its path but halts
  bool IsStopped(AgentId id) const;
  AgentParams& Params(AgentId id);

  Vector3 Position(AgentId id) const;
  Vector3 Velocity(AgentId id) const;
  float Yaw(AgentId id) const;  // facing in degrees about +Y (0 = +Z), follows the motion
  void SetYaw(AgentId id, float degrees);
  Vector3 Destination(AgentId id) const;
  bool HasPath(AgentId id) const;
  PathStatus Status(AgentId id) const;
  // Distance left along the path; 0 without a path.
  float RemainingDistance(AgentId id) const;

  // Advances every agent by `dt` seconds.
  void Update(float dt);
  // Advances one agent (components update their own agent from their Update).
  void Update(AgentId id, float dt);

  const NavMesh& Mesh() const { return mesh_; }

 private:
  struct Agent;
  Agent* Find(AgentId id);
  const Agent* Find(AgentId id) const;
  void Step(Agent& agent, float dt);
  // Finds the next corners again when the corridor changed, the agent passed the first one or
  // left the straight line to it.
  void RefreshCorners(Agent& agent) const;
  static bool CornersOutOfDate(const Agent& agent);
  float TailLength(const Agent& agent) const;

  const NavMesh& mesh_;
  std::vector<std::unique_ptr<Agent>> agents_;
  SlotAllocator ids_;  // indices and generations of `agents_`
  std::size_t count_ = 0;
};

}  // namespace Engine::Navigation
