/*
 * Reads the character body layout from JSON, checks it and shares one loaded copy. Each ReadFields
 * overload handles one struct and checks its own values; the one for the whole layout then checks
 * the rules between bones, which the body builder depends on. Instance hands out the shared layout
 * and Override replaces it.
 */
#include "damage/CharacterBodyLayout.h"

#include <set>

#include "catalogue/ContentReader.h"
#include "catalogue/LoadOnce.h"

template <>
struct Engine::EnumMembers<Engine::Physics::JointKind> {
  static constexpr std::pair<Engine::Physics::JointKind, std::string_view> list[] = {
      {Engine::Physics::JointKind::Ball, "Ball"}, {Engine::Physics::JointKind::Hinge, "Hinge"}};
};

using Catalogue::Between;

void ReadFields(Catalogue::FieldReader& r, BoneJointLayout& out) {
  r.Required("kind", out.kind);
  r.Required("anchor", out.anchor);
  r.Required("axis", out.axis);
  r.Optional("swingLimit", out.swingLimit, Between(0, 180));
  r.Optional("twistLimit", out.twistLimit, Between(0, 180));
  r.Optional("minAngle", out.minAngle, Between(-180, 180));
  r.Optional("maxAngle", out.maxAngle, Between(-180, 180));
  // Equal angles pass, which leaves a hinge with a single position.
  if (out.minAngle > out.maxAngle) r.Fail("minAngle", "is above maxAngle");
  // A zero vector cannot be turned into a direction, so near-zero lengths are refused too.
  if (glm::length(out.axis) < 1e-4f) r.Fail("axis", "needs a direction");
}

void ReadFields(Catalogue::FieldReader& r, BoneLayout& out) {
  r.Required("bone", out.bone);
  r.Optional("parent", out.parent);
  r.Required("center", out.center);
  r.Required("size", out.size, Between(0.01, 5));
  r.Required("mass", out.mass, Between(0.1, 500));
  // The parent has to be read first, since it decides whether a joint is required; the root needs
  // none.
  if (!out.parent.empty()) r.Required("joint", out.joint);
  r.Optional("color", out.color);
}

void ReadFields(Catalogue::FieldReader& r, BoneAlias& out) {
  r.Required("bone", out.bone);
  r.Required("sameAs", out.sameAs);
}

void ReadFields(Catalogue::FieldReader& r, CharacterBodyLayout& out) {
  r.Required("bones", out.bones, Catalogue::NonEmpty());
  r.Optional("aliases", out.aliases);
  // Holds the bones read so far, in list order, so a parent is found only if it came earlier.
  // Spine hanging from Hips passes when Hips is listed first and fails the other way round, where
  // the builder would find no parent object to join.
  std::set<HumanBodyBones> seen;
  for (std::size_t i = 0; i < out.bones.size(); ++i) {
    const BoneLayout& bone = out.bones[i];
    const std::string at = Catalogue::IndexPath("bones", i);
    if (!seen.insert(bone.bone).second) r.Fail(at, "the bone appears twice");
    if (i == 0 && !bone.parent.empty()) r.Fail(at + ".parent", "the first bone is the root and hangs from nothing");
    if (i > 0) {
      const auto parent = Engine::EnumFromName<HumanBodyBones>(bone.parent);
      // The bone itself is already in the set by now, so hanging from itself needs its own test.
      if (!parent || !seen.contains(*parent) || *parent == bone.bone) {
        r.Fail(at + ".parent", "must name a bone listed before this one");
      }
    }
  }
  // Runs once all bones are known. An alias for a bone with a box would replace that bone's own
  // object when the body is built.
  for (std::size_t i = 0; i < out.aliases.size(); ++i) {
    const BoneAlias& alias = out.aliases[i];
    if (!seen.contains(alias.sameAs)) r.Fail(Catalogue::IndexPath("aliases", i) + ".sameAs", "names no bone with a box");
    if (seen.contains(alias.bone)) r.Fail(Catalogue::IndexPath("aliases", i) + ".bone", "has a box of its own");
  }
}

// Gives null for a bone without a box, aliased ones included. The pointer leads into `bones` and
// lasts only while that list is unchanged.
const BoneLayout* CharacterBodyLayout::Find(HumanBodyBones bone) const {
  for (const BoneLayout& b : bones) {
    if (b.bone == bone) return &b;
  }
  return nullptr;
}

namespace {
Catalogue::LoadOnce<CharacterBodyLayout> g_layout("CharacterBodyLayout");
}

const CharacterBodyLayout& CharacterBodyLayout::Instance() { return g_layout.Get(); }

void CharacterBodyLayout::Override(CharacterBodyLayout layout) { g_layout.Override(std::move(layout)); }

bool CharacterBodyLayout::FromJson(const nlohmann::json& json, CharacterBodyLayout& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
