/*
 * Numbers the bones from 0 without gaps, so that an id also serves as an array index, and pairs
 * each id with its name for messages.
 */
#pragma once
// The standard humanoid bone ids (Hips = 0 … RightHand = 18) by which hit boxes name their bone.
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

enum class HumanBodyBones : int {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftShoulder = 11,
  RightShoulder = 12,
  LeftUpperArm = 13,
  RightUpperArm = 14,
  LeftLowerArm = 15,
  RightLowerArm = 16,
  LeftHand = 17,
  RightHand = 18,
};

// One more than the highest id, RightHand = 18. HumanoidBody sizes its array by it, so a bone
// added to the enum without raising this would be refused by the bounds checks there.
inline constexpr int kHumanBoneCount = 19;

template <>
struct Engine::EnumMembers<HumanBodyBones> {
  // A new bone needs an entry here too, since the warnings and content problems print bones
  // through Engine::EnumName.
  static constexpr std::pair<HumanBodyBones, std::string_view> list[] = {
      {HumanBodyBones::Hips, "Hips"},
      {HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
      {HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
      {HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
      {HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
      {HumanBodyBones::LeftFoot, "LeftFoot"},
      {HumanBodyBones::RightFoot, "RightFoot"},
      {HumanBodyBones::Spine, "Spine"},
      {HumanBodyBones::Chest, "Chest"},
      {HumanBodyBones::Neck, "Neck"},
      {HumanBodyBones::Head, "Head"},
      {HumanBodyBones::LeftShoulder, "LeftShoulder"},
      {HumanBodyBones::RightShoulder, "RightShoulder"},
      {HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
      {HumanBodyBones::RightUpperArm, "RightUpperArm"},
      {HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
      {HumanBodyBones::RightLowerArm, "RightLowerArm"},
      {HumanBodyBones::LeftHand, "LeftHand"},
      {HumanBodyBones::RightHand, "RightHand"},
  };
};
