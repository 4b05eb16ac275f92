/*
 * Collects readable problems about the bots' body content instead of stopping at the first; an
 * empty list means that every check passed. CheckTemplate compares a template and a layout already
 * in memory, while CheckShipped reads the shipped ones, runs that comparison and goes on to the
 * weapon placements.
 */
#include "botbody/BotBodyContentCheck.h"

#include <set>

#include "botbody/BotWeapon.h"
#include "catalogue/CatalogueCheck.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "platform/core/Resources.h"

namespace BotBodyContent {
namespace {

// The bones the animation poses: a torso with a head, two-piece arms and legs.
constexpr HumanBodyBones kAnimatedBones[] = {
    HumanBodyBones::Spine,        HumanBodyBones::Head,          HumanBodyBones::LeftUpperArm,
    HumanBodyBones::LeftLowerArm, HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm,
    HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg,  HumanBodyBones::RightUpperLeg,
    HumanBodyBones::RightLowerLeg,
};

}  // namespace

std::vector<std::string> CheckTemplate(const BotTemplate& look, const CharacterBodyLayout& layout) {
  std::vector<std::string> problems;
  const std::string where = std::string(BotTemplate::AssetName) + ": ";
  for (const BotHitBoxLayout& box : look.hitBoxes) {
    if (!layout.Find(box.bone)) {
      problems.push_back(where + "the hit box " + std::string(Engine::EnumName(box.bone)) + " has no box in " + look.body);
    }
  }
  for (HumanBodyBones bone : kAnimatedBones) {
    if (!layout.Find(bone)) problems.push_back(where + look.body + " has no box for " + std::string(Engine::EnumName(bone)));
  }
  return problems;
}

std::vector<std::string> CheckShipped() {
  std::vector<std::string> problems;
  BotTemplate look;
  CharacterBodyLayout layout;
  // The order matters: the layout's name is known only once the template has been read. If either
  // read fails the comparison is skipped, since an empty layout would report every bone as
  // missing.
  if (Catalogue::ReadShipped(BotTemplate::AssetName, look, problems) && Catalogue::ReadShipped(look.body, layout, problems)) {
    for (std::string& problem : CheckTemplate(look, layout)) problems.push_back(std::move(problem));
  }
  // A set, so a weapon that several tiers hand out is checked and reported once.
  std::set<int> armed;
  for (const auto& tier : zn_GameData::InstanceOrDefaults().BotTiersContainer.Tiers) armed.insert(tier.WeaponId);
  const int weapons = static_cast<int>(WeaponData::Instance().allWeapons.size());
  for (int id = 0; id < weapons; ++id) {
    const std::string path = BotWeaponPlacement::AssetPath(id);
    // A weapon no tier hands out may lack a placement, but one that is present must still read. An
    // armed weapon goes on to the read even when its file is absent, so that the gap is found.
    if (!armed.contains(id) && !Engine::Resources::Exists(path)) continue;
    BotWeaponPlacement placement;
    Catalogue::ReadShipped(path, placement, problems);
  }
  // The loop above stays within the catalogue, so ids outside it are caught here: with 10 weapons,
  // a tier naming 12 or -1 is reported and 9 is not.
  for (int id : armed) {
    if (id < 0 || id >= weapons) problems.push_back("a bot tier names the weapon " + std::to_string(id) + ", which the catalogue lacks");
  }
  return problems;
}

}  // namespace BotBodyContent
