/*
 * Loads the bot tier table from content and answers lookups in it. The readers check single fields
 * first, then that the level numbers leave no gap. Lookups pass their number through one shared
 * clamp, which rests on a cached highest level, so Tiers has to be complete before the first
 * lookup. Where several records match, a lookup by type takes the first in table order, while the
 * single-mode choice draws one at random.
 */
#include "catalogue/BotTiers.h"

#include <algorithm>
#include <set>

#include "catalogue/RecordFields.h"
#include "platform/core/Random.h"

namespace Source::Scripts::AI {

using Catalogue::AtLeast;
using Catalogue::NonEmpty;

void ReadFields(Catalogue::FieldReader& r, BotTier& out) {
  r.Required("Number", out.Number, AtLeast(0));
  r.Required("Type", out.Type);
  r.Required("Health", out.Health, Catalogue::Bounds{.min = 1});
  r.Required("Speed", out.Speed, AtLeast(0));
  r.Required("AttackRate", out.AttackRate, AtLeast(0));
  r.Required("Damage", out.Damage, AtLeast(0));
  r.Required("Spread", out.Spread, AtLeast(0));
  r.Required("MaxSpread", out.MaxSpread, AtLeast(0));
  r.Required("Bullets", out.Bullets, AtLeast(1));
  r.Required("WeaponId", out.WeaponId, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, BotTiersContainer& out) {
  if (!r.Required("Tiers", out.Tiers, NonEmpty())) return;
  // Every number from 0 to the highest must have a level: a number in a gap would be served no tier.
  std::set<int> numbers;
  for (const BotTier& tier : out.Tiers) numbers.insert(tier.Number);
  // Taking the last element needs a non-empty set, which the NonEmpty rule and the early return
  // above provide.
  const int highest = *numbers.rbegin();
  for (int n = 0; n <= highest; ++n) {
    if (!numbers.contains(n)) r.Fail("Tiers", "has no tier with Number " + std::to_string(n) + " (levels run 0.." +
                                                  std::to_string(highest) + " without gaps)");
  }
}

int BotTiersContainer::MaxTier() const {
  if (maxTier == INT_MIN) {
    int highest = -1;
    for (const BotTier& tier : Tiers) highest = std::max(highest, tier.Number);
    maxTier = highest;
  }
  return maxTier;
}

// The max with 0 is applied last so that an empty table, whose MaxTier is -1, still gives 0. With
// levels 0..5, 9 becomes 5 and -2 becomes 0.
int BotTiersContainer::GetValidNumber(int number) const { return std::max(0, std::min(number, MaxTier())); }

std::optional<BotTier> BotTiersContainer::GetTierData(int number, BotTierType type) const {
  const int valid = GetValidNumber(number);
  for (const BotTier& tier : Tiers) {
    if (tier.Number == valid && tier.Type == type) return tier;
  }
  return std::nullopt;
}

std::vector<BotTier> BotTiersContainer::GetTiersData(int number) const {
  const int valid = GetValidNumber(number);
  std::vector<BotTier> found;
  for (const BotTier& tier : Tiers) {
    if (tier.Number == valid) found.push_back(tier);
  }
  return found;
}

std::optional<BotTier> BotTiersContainer::ChooseSingleModeTier(int maxPurchasedWeaponTier) const {
  const int valid = GetValidNumber(maxPurchasedWeaponTier);
  int count = 0;
  for (const BotTier& tier : Tiers) count += tier.Number == valid;
  if (count == 0) return std::nullopt;
  int pick = Engine::Random::Range(0, count);
  for (const BotTier& tier : Tiers) {
    // The && lowers pick on matching tiers alone. With pick 1, the first match lowers it to 0 and
    // the second is returned.
    if (tier.Number == valid && pick-- == 0) return tier;
  }
  return std::nullopt;
}

std::optional<BotTier> BotTiersContainer::ChooseMissionTier(int tierNumber, BotTierType type, bool valiant,
                                                            int valiantIncrement) const {
  // The raise comes before the clamp: with levels 0..5, number 4 and increment 2 ask for 6 and get
  // 5.
  return GetTierData(valiant ? tierNumber + valiantIncrement : tierNumber, type);
}

}  // namespace Source::Scripts::AI
