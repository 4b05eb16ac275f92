/*
 * Reads the battle-pass seasons from JSON and serves them through one instance loaded on demand.
 * The ReadFields overloads mirror the nesting of the data, from catalogue to season to level, and
 * make each field required.
 */
#include "catalogue/BattlePassItems.h"

#include "catalogue/LoadOnce.h"
#include "catalogue/RecordFields.h"

namespace Source::Scripts::BattlePass {

using Catalogue::AtLeast;
using Catalogue::NonEmpty;

void ReadFields(Catalogue::FieldReader& r, BattlePassItem& out) {
  r.Required("exp", out.exp, AtLeast(1));
  r.Required("common", out.common);
  r.Required("premium", out.premium);
}

void ReadFields(Catalogue::FieldReader& r, Season& out) { r.Required("items", out.items, NonEmpty()); }

void ReadFields(Catalogue::FieldReader& r, BattlePassItems& out) {
  r.Required("_seasons", out._seasons, NonEmpty());
}

namespace {
Catalogue::LoadOnce<BattlePassItems> g_items("BattlePassItems");
}  // namespace

const BattlePassItems& BattlePassItems::Instance() { return g_items.Get(); }
void BattlePassItems::Override(BattlePassItems items) { g_items.Override(std::move(items)); }

const std::vector<BattlePassItem>& BattlePassItems::GetSeasonItems(int seasonNumber) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<BattlePassItem> none;
  // Checked while the number is still signed: season 1 maps to index 0, but season 0 would become
  // a huge index after the cast.
  if (seasonNumber < 1 || seasonNumber > SeasonsCount()) return none;
  return _seasons[static_cast<std::size_t>(seasonNumber - 1)].items;
}

// Returns copies, so the result stays valid and may be changed without touching the catalogue.
std::vector<BattlePassItem> BattlePassItems::GetItemsFromAllSeasons() const {
  std::vector<BattlePassItem> all;
  for (const Season& season : _seasons) all.insert(all.end(), season.items.begin(), season.items.end());
  return all;
}

bool BattlePassItems::FromJson(const nlohmann::json& json, BattlePassItems& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

}  // namespace Source::Scripts::BattlePass
