/*
 * Builds rotations from directions, reads Euler angles back, and measures or limits turns and
 * steps. Near-zero lengths are caught before they are divided by, and sines and cosines are
 * clamped before asin and acos, since rounding can push them just past 1 and give NaN.
 */
#include "platform/core/Math.h"

namespace Engine {

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (SqrMagnitude(f) < 1e-10f) return Identity();
  Vector3 r = glm::cross(up, f);
  if (SqrMagnitude(r) < 1e-10f) {
    // Looking straight up or down: any right vector perpendicular to forward will do.
    r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::Right : Vec3::Forward, f);
    // The first cross product gives an up-like vector and this one turns it into right: for f =
    // (0, 1, 0) they give (0, 0, 1), then (1, 0, 0).
    r = glm::cross(f, r);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: where +X, +Y, +Z go
  return glm::normalize(glm::quat_cast(basis));
}

Vector3 EulerAngles(const Quaternion& q) {
  // Inverse of yaw * pitch * roll with pitch about X.
  const Vector3 f = q * Vec3::Forward;
  const Vector3 u = q * Vec3::Up;
  const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw;
  float roll;
  if (std::fabs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    const Quaternion yawPitch = glm::angleAxis(yaw, Vec3::Up) * glm::angleAxis(pitch, Vec3::Right);
    // With yaw and pitch undone only the roll about Z is left, which takes up to (-sin roll, cos
    // roll, 0).
    const Vector3 flatUp = glm::inverse(yawPitch) * u;
    roll = std::atan2(-flatUp.x, flatUp.y);
  } else {
    // Near the poles yaw and roll turn about the same line, so the whole turn is given to yaw,
    // read from the up vector.
    yaw = std::atan2(-u.x * f.y, -u.z * f.y);
    roll = 0.0f;
  }
  auto wrap = [](float radians) {
    float d = std::fmod(radians * Rad2Deg, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

// From 350 to 10 the remainder is -340, which becomes 20; exactly -180 becomes 180.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float unsignedAngle = Angle(from, to);
  const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 delta = target - current;
  const float dist = glm::length(delta);
  if (dist <= maxDistance || dist < 1e-9f) return target;
  return current + delta / dist * maxDistance;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  // q and -q are the same rotation, so dropping the sign measures the shorter way round.
  const float d = std::clamp(std::fabs(glm::dot(from, to)), 0.0f, 1.0f);
  const float angle = 2.0f * std::acos(d) * Rad2Deg;
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace Engine
