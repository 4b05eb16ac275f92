/*
 * Collects every fault as text instead of stopping at the first, so an empty list means that both
 * assets were read and no hit-box bone lacks a box.
 */
#include "damage/DamageContentCheck.h"

#include "catalogue/CatalogueCheck.h"
#include "damage/PlayerHealthSettings.h"
#include "damage/zn_BodyPartManager.h"

namespace Damage {

std::vector<std::string> CheckBodyLayout(const CharacterBodyLayout& layout) {
  std::vector<std::string> problems;
  for (HumanBodyBones bone : zn_BodyPartManager::StandardHitBoxBones) {
    if (!layout.Find(bone)) {
      problems.push_back(std::string(CharacterBodyLayout::AssetName) + ".bones: no box for the hit-box bone " +
                         std::string(Engine::EnumName(bone)));
    }
  }
  return problems;
}

std::vector<std::string> CheckShippedPlayerAssets() {
  std::vector<std::string> problems;
  PlayerHealthSettings health;
  Catalogue::ReadShipped(PlayerHealthSettings::AssetName, health, problems);
  CharacterBodyLayout body;
  // Only a layout that was read goes on to the bone check, so a failed read is not followed by
  // findings about an unread layout.
  if (Catalogue::ReadShipped(CharacterBodyLayout::AssetName, body, problems)) {
    for (std::string& problem : CheckBodyLayout(body)) problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace Damage
