#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"

namespace Engine {

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * worldRot);
      const Vector3 ps = parent_->LossyScale();
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = glm::normalize(worldRot);
      localScale_ = worldScale;
    }
  }
  Invalidate();
  gameObject().OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetLocalPosition(const Vector3& v) {
  localPosition_ = v;
  Invalidate();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  Invalidate();
}
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  Invalidate();
}
void Transform::SetLocalScale(const Vector3& v) {
  localScale_ = v;
  Invalidate();
}

void Transform::ComposeMatrix() const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position as
  // the last column. Both products are affine, so the bottom row's terms (exact zeros and a one)
  // are left out; the values are the same as the full 4x4 products give. The result is built in
  // locals and stored once, so the parent's matrix is read without aliasing this one.
  const glm::mat3 rotation = glm::mat3_cast(localRotation_);
  const Vector3 axes[3] = {rotation[0] * localScale_.x, rotation[1] * localScale_.y, rotation[2] * localScale_.z};
  Matrix4 world;
  if (parent_) {
    const Matrix4& up = parent_->LocalToWorld();
    for (int i = 0; i < 3; ++i) world[i] = up[0] * axes[i].x + up[1] * axes[i].y + up[2] * axes[i].z;
    world[3] = up[0] * localPosition_.x + up[1] * localPosition_.y + up[2] * localPosition_.z + up[3];
  } else {
    for (int i = 0; i < 3; ++i) world[i] = Vector4(axes[i], 0.0f);
    world[3] = Vector4(localPosition_, 1.0f);
  }
  localToWorld_ = world;
  matrixDirty_ = false;
}

// The product of unit quaternions stays unit to within rounding, and each is composed afresh from
// normalised local rotations, so no error builds up over frames: no renormalisation is needed.
void Transform::ComposeRotation() const {
  worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
  rotationDirty_ = false;
}

Matrix4 Transform::WorldToLocal() const { return glm::affineInverse(LocalToWorld()); }

Vector3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& v) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(v) : v);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(WorldToLocal() * Vector4(p, 1.0f)); }

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Euler(eulerDegrees);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  const Quaternion q = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
  const Vector3 dir = target - Position();
  if (SqrMagnitude(dir) > 1e-12f) SetRotation(LookRotation(dir, up));
}

// Each cache is only ever clean after the parent's same cache (composing asks the parent first), so
// a transform with both caches stale has stale descendants already and the walk stops there.
// Without that, a bone chain moved joint by joint every frame re-walks its whole subtree once per
// joint.
void Transform::Invalidate() {
  if (matrixDirty_ && rotationDirty_) return;
  matrixDirty_ = true;
  rotationDirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

}  // namespace Engine
