/*
 * Reads the bot template from JSON and answers lookups on it. The ReadFields overloads nest: the
 * one for BotTemplate reads its members, and each structured member goes through the overload for
 * its own type, down to single hit boxes and bone paints. Ranges are checked beside each field,
 * while rules that span several fields or list entries come after the values they compare have
 * been read. One shared template sits in g_template, which Instance reads and Override replaces.
 */
#include "botbody/BotTemplate.h"

#include <set>

#include "catalogue/ContentReader.h"
#include "catalogue/LoadOnce.h"

using Catalogue::Between;

void ReadFields(Catalogue::FieldReader& r, BotHitBoxLayout& out) {
  r.Required("bone", out.bone);
  r.Required("ID", out.ID, Between(0, 64));
  r.Optional("isHead", out.isHead);
}

void ReadFields(Catalogue::FieldReader& r, BonePaint& out) {
  r.Required("bone", out.bone);
  r.Required("paint", out.paint);
}

void ReadFields(Catalogue::FieldReader& r, SidePalette& out) {
  r.Required("uniform", out.uniform);
  r.Required("trousers", out.trousers);
}

void ReadFields(Catalogue::FieldReader& r, BotSidePalettes& out) {
  // Every side must be painted: a side left grey would not read in its mode.
  r.Required("TeamOne", out.TeamOne);
  r.Required("TeamTwo", out.TeamTwo);
  r.Required("FreeForAll", out.FreeForAll);
  r.Required("Mission", out.Mission);
}

void ReadFields(Catalogue::FieldReader& r, BotRigWeights& out) {
  r.Required("weight", out.weight, Between(0, 1));
  r.Required("bodyWeight", out.bodyWeight, Between(0, 1));
  r.Required("headWeight", out.headWeight, Between(0, 1));
  // A cosine, hence the range: 1 is straight ahead, 0 is square to the side, and 0.3 admits
  // targets up to about 72 degrees off the forward direction.
  r.Required("minLookDot", out.minLookDot, Between(-1, 1));
  r.Required("weightChangeSpeed", out.weightChangeSpeed, Between(0, 100));
}

void ReadFields(Catalogue::FieldReader& r, BotGait& out) {
  r.Required("walkSpeed", out.walkSpeed, Between(0.1, 20));
  r.Required("walkCycle", out.walkCycle, Between(0.2, 5));
  r.Required("runSpeed", out.runSpeed, Between(0.1, 20));
  r.Required("runCycle", out.runCycle, Between(0.2, 5));
  r.Optional("stepHeight", out.stepHeight, Between(0, 0.5));
  r.Optional("armSwing", out.armSwing, Between(0, 60));
  // The cycle length grows between the two speeds, so they must span a real interval: 1.5 and 4
  // pass, 4 and 4 fail.
  if (out.runSpeed <= out.walkSpeed) r.Fail("runSpeed", "must be above walkSpeed");
}

void ReadFields(Catalogue::FieldReader& r, BotGrenadeSettings& out) {
  r.Required("damage", out.damage, Between(0, 1000));
  r.Required("speed", out.speed, Between(1, 100));
  r.Required("amount", out.amount, Between(0, 20));
}

void ReadFields(Catalogue::FieldReader& r, BotSounds& out) {
  r.Required("bodyHit", out.bodyHit);
  r.Required("headHit", out.headHit);
  r.Required("bodyDie", out.bodyDie);
  r.Required("headDie", out.headDie);
}

void ReadFields(Catalogue::FieldReader& r, BotTemplate& out) {
  r.Required("body", out.body);
  r.Required("hitBoxes", out.hitBoxes, Catalogue::NonEmpty());
  r.Optional("paint", out.paint);
  r.Required("sides", out.sides);
  r.Required("rotationSpeed", out.rotationSpeed, Between(0.1, 100));
  r.Required("aimTargetHeight", out.aimTargetHeight, Between(0.1, 3));
  r.Required("viewPointHeight", out.viewPointHeight, Between(0.1, 3));
  r.Required("agentHeight", out.agentHeight, Between(0.5, 4));
  r.Required("zoneRadius", out.zoneRadius, Between(0.05, 2));
  r.Required("headZoneRadius", out.headZoneRadius, Between(0.05, 1));
  r.Required("grenade", out.grenade);
  r.Required("rig", out.rig);
  r.Required("gait", out.gait);
  r.Required("sounds", out.sounds);
  // These checks need the whole list. A set's insert reports false for a value it already holds,
  // so ids 0, 1, 1 fail at index 2, the second use, and the error names that entry.
  std::set<int> ids;
  std::set<HumanBodyBones> bones;
  int heads = 0;
  for (std::size_t i = 0; i < out.hitBoxes.size(); ++i) {
    const BotHitBoxLayout& box = out.hitBoxes[i];
    if (!ids.insert(box.ID).second) r.Fail(Catalogue::IndexPath("hitBoxes", i) + ".ID", "is used twice");
    if (!bones.insert(box.bone).second) r.Fail(Catalogue::IndexPath("hitBoxes", i) + ".bone", "has a box already");
    heads += box.isHead ? 1 : 0;
  }
  // Fails for no head box as well as for two or more.
  if (heads != 1) r.Fail("hitBoxes", "needs exactly one head box");
}

const SidePalette& BotSidePalettes::Of(BotSide side) const {
  switch (side) {
    case BotSide::TeamOne: return TeamOne;
    case BotSide::TeamTwo: return TeamTwo;
    case BotSide::FreeForAll: return FreeForAll;
    case BotSide::Mission: return Mission;
  }
  // Reached only by a value outside the enum, since every named side returns above.
  return FreeForAll;
}

BodyPaint BotTemplate::PaintOf(HumanBodyBones bone) const {
  for (const BonePaint& p : paint) {
    if (p.bone == bone) return p.paint;
  }
  // The paint list is optional and need not name every bone; an unlisted one keeps the layout's
  // colour. If a bone is listed twice, the first entry wins.
  return BodyPaint::Own;
}

namespace {
Catalogue::LoadOnce<BotTemplate> g_template("BotTemplate");
}

const BotTemplate& BotTemplate::Instance() { return g_template.Get(); }

void BotTemplate::Override(BotTemplate value) { g_template.Override(std::move(value)); }

bool BotTemplate::FromJson(const nlohmann::json& json, BotTemplate& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
