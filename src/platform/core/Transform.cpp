#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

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
      localRotation_ = worldRot;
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
void Transform::SetLocalScale(const Vector3& v) {
  localScale_ = v;
  Invalidate();
}

const Matrix4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position as
    // the last column. Both products are affine, so the bottom row's terms (exact zeros and a one)
    // are left out; the values are the same as the full 4x4 products give.
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    const Vector3 axes[3] = {rotation[0] * localScale_.x, rotation[1] * localScale_.y, rotation[2] * localScale_.z};
    if (parent_) {
      const Matrix4& up = parent_->LocalToWorld();
      for (int i = 0; i < 3; ++i) localToWorld_[i] = up[0] * axes[i].x + up[1] * axes[i].y + up[2] * axes[i].z;
      localToWorld_[3] = up[0] * localPosition_.x + up[1] * localPosition_.y + up[2] * localPosition_.z + up[3];
      worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    } else {
      for (int i = 0; i < 3; ++i) localToWorld_[i] = Vector4(axes[i], 0.0f);
      localToWorld_[3] = Vector4(localPosition_, 1.0f);
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return localToWorld_;
}

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

Quaternion Transform::Rotation() const {
  LocalToWorld();
  return worldRotation_;
}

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

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(LocalToWorld()) * Vector4(p, 1.0f));
}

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

// A transform is only ever clean after its parent (LocalToWorld asks the parent first), so a dirty
// one has dirty descendants already and the walk stops there. Without that, a bone chain moved
// joint by joint every frame re-walks its whole subtree once per joint.
void Transform::Invalidate() {
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->Invalidate();
}

}  // namespace Engine
