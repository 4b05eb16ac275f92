#include "botbody/LimbSolver.h"

#include <algorithm>
#include <cmath>

namespace {

// Any unit vector at right angles to `v` (unit).
Engine::Vector3 AnyPerpendicular(Engine::Vector3 v) {
  const Engine::Vector3 other = std::abs(v.y) < 0.9f ? Engine::Vec3::Up : Engine::Vec3::Forward;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

LimbSolution SolveLimb(Engine::Vector3 root, Engine::Vector3 target, float upper, float lower, Engine::Vector3 pole) {
  const Engine::Vector3 toTarget = target - root;
  const float length = glm::length(toTarget);
  const Engine::Vector3 along = length > 1e-5f ? toTarget / length : Engine::Vec3::Down;
  // Within reach, short of full stretch (a straight limb has no bend direction left) and beyond
  // the fold the two lengths allow.
  const float reach = std::clamp(length, std::abs(upper - lower) + 1e-4f, (upper + lower) * 0.9999f);
  Engine::Vector3 bend = pole - along * glm::dot(pole, along);
  bend = glm::dot(bend, bend) > 1e-8f ? glm::normalize(bend) : AnyPerpendicular(along);
  const float cosRoot = std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
  const float sinRoot = std::sqrt(1.0f - cosRoot * cosRoot);
  LimbSolution s;
  s.joint = root + upper * (cosRoot * along + sinRoot * bend);
  s.end = root + along * reach;
  return s;
}

Engine::Quaternion PointBone(Engine::Vector3 direction, Engine::Vector3 front) {
  const Engine::Vector3 up = -glm::normalize(direction);
  Engine::Vector3 forward = front - up * glm::dot(front, up);
  forward = glm::dot(forward, forward) > 1e-8f ? glm::normalize(forward) : AnyPerpendicular(up);
  // Up and forward are unit and at right angles, so with their cross product they are the bone's
  // axes as they stand: no look rotation needs to square them up again.
  return glm::quat_cast(glm::mat3(glm::cross(up, forward), up, forward));
}
