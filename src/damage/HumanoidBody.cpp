/*
 * Uses the bone id as an array index; an id outside the array reads as null and is ignored on
 * writing.
 */
#include "damage/HumanoidBody.h"

Engine::GameObject* HumanoidBody::GetBoneTransform(HumanBodyBones bone) const {
  const auto index = static_cast<std::size_t>(bone);
  return index < bones_.size() ? bones_[index].Get() : nullptr;
}

void HumanoidBody::SetBone(HumanBodyBones bone, Engine::GameObject& object) {
  const auto index = static_cast<std::size_t>(bone);
  if (index < bones_.size()) bones_[index] = object;
}
