#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are derived from the parent chain and cached until something above changes: the
// matrix and the world rotation each have their own cache, so a reader of positions alone never
// pays for composing rotations up the chain.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Reparents; with `worldPositionStays` the world pose is kept, otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(std::size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  // A direct child by name, or a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  const Vector3& LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& v);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& v);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 LocalEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

  Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
  Quaternion Rotation() const {
    if (rotationDirty_) ComposeRotation();
    return worldRotation_;
  }
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& v);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

  Vector3 Forward() const { return Rotation() * Vec3::Forward; }
  Vector3 Right() const { return Rotation() * Vec3::Right; }
  Vector3 Up() const { return Rotation() * Vec3::Up; }
  void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward)); }

  const Matrix4& LocalToWorld() const {
    if (matrixDirty_) ComposeMatrix();
    return localToWorld_;
  }
  Matrix4 WorldToLocal() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = Vec3::Up);

 private:
  friend class World;
  void Invalidate();
  void ComposeMatrix() const;
  void ComposeRotation() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool matrixDirty_ = true;
  mutable bool rotationDirty_ = true;
};

}  // namespace Engine
