/*
 * Keeps the members in a list with an id-to-index map and answers friend, foe and range questions
 * about them. Spawns, deaths and registrations set builtFrame_ to -1; the next query that goes
 * through RebuildIfStale then builds positions, side lists, bounds and the hash grid together, so
 * they describe the same moment. GetWithin does the range search, and NearestEnemy repeats it with
 * growing radii, while RandomEnemy draws from the side lists. Results are pointers into members_,
 * so they must not be kept across a TryAdd, which may move the list.
 */
#include "bots/RoomMembersController.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bots/BotController.h"
#include "bots/BotsEvents.h"
#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Source::Scripts::AI {
namespace {

// Marks a member left out of the grid during a rebuild because it is dead or has no body.
constexpr std::uint32_t kNoBucket = 0xFFFFFFFFu;

// Rounding down keeps all cells equally wide across zero: -3 metres falls in cell -1, while a
// plain cast would put it in cell 0 together with +3.
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / RoomMembersController::kCellSize)); }

}  // namespace

void RoomMembersController::Init(GameMode mode, BotsEvents& events) {
  mode_ = mode;
  builtFrame_ = -1;
  // A member that comes or goes mid-frame must not wait for the next frame's grid: a dead one would
  // still be seen and taken as a target after everyone dropped it.
  spawned_ = events.Spawned.Subscribe([this](BotController& bot, bool) {
    if (const RoomMemberPtr& member = bot.Member()) member->UpdateAfterSpawn(bot.gameObject(), bot.AimPoint());
    builtFrame_ = -1;
  });
  died_ = events.Died.Subscribe([this](BotController& bot) {
    if (const RoomMemberPtr& member = bot.Member()) member->IsAlive = false;
    builtFrame_ = -1;
  });
  playerSpawned_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] { builtFrame_ = -1; });
  playerDied_ = zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { builtFrame_ = -1; });
  senses_.Init(*this, events);
}

std::optional<std::size_t> RoomMembersController::IndexOf(int id) const {
  auto it = indexById_.find(id);
  if (it == indexById_.end()) return std::nullopt;
  return it->second;
}

void RoomMembersController::TryAdd(const RoomMemberPtr& member) {
  if (!member || indexById_.contains(member->Id)) return;
  // The index is read before the push, so it equals the slot the member is about to take.
  indexById_.emplace(member->Id, members_.size());
  members_.push_back(member);
  builtFrame_ = -1;
}

const RoomMemberPtr* RoomMembersController::Find(int id) const {
  auto it = indexById_.find(id);
  return it == indexById_.end() ? nullptr : &members_[it->second];
}

bool RoomMembersController::IsAllies(int firstId, int secondId) const {
  const RoomMemberPtr* first = Find(firstId);
  const RoomMemberPtr* second = Find(secondId);
  return first && second && IsAllies(**first, **second);
}

// A member compared with itself is not ruled out here: in the team modes it counts as its own
// ally, so callers that mean others must exclude it.
bool RoomMembersController::IsAllies(const RoomMember& first, const RoomMember& second) const {
  switch (mode_) {
    case GameMode::FFA: return false;
    case GameMode::MS: return first.IsBot && second.IsBot;
    default: return first.Team == second.Team;
  }
}

bool RoomMembersController::IsEnemy(const RoomMember& of, const RoomMember& other) const {
  // Needed for the free-for-all, where the switch below answers true for whoever is left.
  if (&of == &other || of.Id == other.Id) return false;
  switch (mode_) {
    case GameMode::FFA: return true;
    case GameMode::MS: return of.IsBot != other.IsBot;
    default: return of.Team != other.Team;
  }
}

// Walks the whole list instead of the grid, so it sees IsAlive as it is now and includes living
// members without a body, which the range queries leave out.
void RoomMembersController::GetEnemies(int id, std::vector<const RoomMemberPtr*>& out) const {
  out.clear();
  const RoomMemberPtr* self = Find(id);
  if (!self) return;
  for (const RoomMemberPtr& member : members_) {
    if (member->IsAlive && IsEnemy(**self, *member)) out.push_back(&member);
  }
}

// A registered member is read from positions_ by its id; an unregistered one falls back to its
// body's current position, or to the origin without a body.
Engine::Vector3 RoomMembersController::PositionOf(const RoomMember& member) {
  RebuildIfStale();
  auto it = indexById_.find(member.Id);
  if (it != indexById_.end()) return positions_[it->second];
  const Engine::GameObject* body = member.Transform.Get();
  return body ? body->transform().Position() : Engine::Vector3(0.0f);
}

// The index comes from pointer subtraction, so `member` must point into members_ itself; the
// address of a RoomMemberPtr held elsewhere would give a meaningless index.
Engine::Vector3 RoomMembersController::PositionOf(const RoomMemberPtr* member) {
  RebuildIfStale();
  return positions_[static_cast<std::size_t>(member - members_.data())];
}

void RoomMembersController::RebuildIfStale() {
  if (builtFrame_ != Engine::Time::FrameCount()) RebuildGrid();
}

// Different cells may share a bucket, so a scan must still test the distance of each entry. The
// unsigned casts let negative cells wrap in a defined way, and the mask acts as a modulo because
// the bucket count is a power of two.
std::uint32_t RoomMembersController::Bucket(int cellX, int cellZ) const {
  const std::uint32_t h = static_cast<std::uint32_t>(cellX) * 73856093u ^ static_cast<std::uint32_t>(cellZ) * 19349663u;
  return h & bucketMask_;
}

// A counting sort in three passes: count the living members per bucket, sum the counts into start
// offsets, then place the entries. Counts of 2, 0 and 1 in the first three buckets give starts 0,
// 2, 2, 3: the second bucket is empty and the third holds entry 2.
void RoomMembersController::RebuildGrid() {
  builtFrame_ = Engine::Time::FrameCount();
  const std::size_t n = members_.size();
  // Twice as many buckets as members (a power of two) keeps collisions rare.
  const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(2 * n, 16));
  // With 20 members there are 64 buckets (40 rounded up) and the mask is 63; up to 8 members the
  // minimum of 16 applies.
  bucketMask_ = static_cast<std::uint32_t>(buckets - 1);
  // The extra slot lets the last bucket read its end from bucketStart_[b + 1] like the others.
  bucketStart_.assign(buckets + 1, 0);
  // Old stamps may stay across a rebuild because queryStamp_ moves on with each query, and new
  // slots start at 0, a value no query uses.
  bucketStamp_.resize(buckets, 0);
  positions_.resize(n);
  std::vector<std::uint32_t>& bucketOf = sortScratch_;
  bucketOf.resize(n);
  for (auto& side : sides_) side.clear();
  bool first = true;
  for (std::size_t i = 0; i < n; ++i) {
    const RoomMember& member = *members_[i];
    const Engine::GameObject* body = member.Transform.Get();
    // Done before the living check, so a dead member whose body remains is still tracked. Without
    // a body the previous value is kept, which is how the last known position survives.
    if (body) positions_[i] = body->transform().Position();
    if (!member.IsAlive || !body) {
      bucketOf[i] = kNoBucket;
      continue;
    }
    sides_[SideOf(member)].push_back(static_cast<std::uint32_t>(i));
    // The first living member sets both corners; growing the old box instead would keep places
    // where nobody stands any more.
    gridMin_ = first ? positions_[i] : glm::min(gridMin_, positions_[i]);
    gridMax_ = first ? positions_[i] : glm::max(gridMax_, positions_[i]);
    first = false;
    bucketOf[i] = Bucket(CellOf(positions_[i].x), CellOf(positions_[i].z));
    // Counted one slot ahead, so that the running sum below leaves each bucket's start in its own
    // slot.
    ++bucketStart_[bucketOf[i] + 1];
  }
  for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
  sorted_.resize(bucketStart_[buckets]);
  // Filled from each bucket's end backwards, members keep registration order within a bucket.
  std::vector<std::uint32_t>& fill = fillScratch_;
  fill.assign(bucketStart_.begin() + 1, bucketStart_.end());
  // The test comes before the decrement, so the unsigned index reaches 0 and the loop still ends.
  for (std::size_t i = n; i-- > 0;) {
    if (bucketOf[i] == kNoBucket) continue;
    const RoomMember& member = *members_[i];
    sorted_[--fill[bucketOf[i]]] = {positions_[i], static_cast<std::uint32_t>(i),
                                    static_cast<std::uint32_t>(SideOf(member)), member.Id};
  }
}

// Members of one side are allies, of different sides enemies; in a free-for-all everyone shares the
// one side and is everyone's enemy.
bool RoomMembersController::IsEnemySide(std::size_t a, std::size_t b) const { return mode_ == GameMode::FFA || a != b; }
bool RoomMembersController::IsAllySide(std::size_t a, std::size_t b) const { return mode_ != GameMode::FFA && a == b; }

// The result indexes sides_, hence the clamp to 0..3 for team numbers. In a mission the bots share
// list 1 and the player is in list 0.
std::size_t RoomMembersController::SideOf(const RoomMember& member) const {
  switch (mode_) {
    case GameMode::FFA: return 0;
    case GameMode::MS: return member.IsBot ? 1 : 0;
    default: return static_cast<std::size_t>(std::clamp(member.Team, 0, static_cast<int>(kSides) - 1));
  }
}

// Tries radii of 16, 32, 64 metres and so on, and stops at the first that finds an enemy: whoever
// lies outside that radius is farther away than those inside. `reach` is the distance to the
// farthest corner of the bounds plus a metre, so with a reach of 50 the search ends at 64 at the
// latest, and an empty result then means null.
const RoomMemberPtr* RoomMembersController::NearestEnemy(const RoomMember& self, Engine::Vector3 center) {
  RebuildIfStale();
  // Widen the search until it finds someone or covers every living member.
  const float reach = glm::length(glm::max(glm::abs(gridMax_ - center), glm::abs(gridMin_ - center))) + 1.0f;
  std::vector<const RoomMemberPtr*>& found = nearScratch_;
  for (float radius = 2 * kCellSize;; radius *= 2) {
    GetWithin(self, Relation::Enemy, center, radius, found);
    if (!found.empty() || radius > reach) break;
  }
  const RoomMemberPtr* nearest = nullptr;
  float nearestSq = 0.0f;
  for (const RoomMemberPtr* member : found) {
    const float sq = Engine::SqrMagnitude(PositionOf(member) - center);
    // The strict comparison keeps the earlier entry on a tie, and GetWithin returns its entries in
    // registration order.
    if (!nearest || sq < nearestSq) {
      nearest = member;
      nearestSq = sq;
    }
  }
  return nearest;
}

// Counts the candidates, draws one number and walks the same lists down to it, so no list has to
// be built. With enemy lists of 3 and 2 members, a pick of 4 passes the three and returns the
// second member of the other list.
const RoomMemberPtr* RoomMembersController::RandomEnemy(const RoomMember& self) {
  RebuildIfStale();
  const std::size_t own = SideOf(self);
  // In a free-for-all everyone shares one list, which holds `self` too when alive.
  const bool selfListed = mode_ == GameMode::FFA && self.IsAlive && indexById_.contains(self.Id);
  std::size_t count = 0;
  for (std::size_t s = 0; s < kSides; ++s) {
    if (s != own || mode_ == GameMode::FFA) count += sides_[s].size();
  }
  if (selfListed) --count;
  if (count == 0) return nullptr;
  std::size_t pick = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count)));
  for (std::size_t s = 0; s < kSides; ++s) {
    if (s == own && mode_ != GameMode::FFA) continue;
    for (std::uint32_t i : sides_[s]) {
      if (selfListed && members_[i]->Id == self.Id) continue;
      if (pick-- == 0) return &members_[i];
    }
  }
  return nullptr;
}

void RoomMembersController::GetEnemiesWithin(const RoomMember& self, Engine::Vector3 center, float radius,
                                             std::vector<const RoomMemberPtr*>& out) {
  GetWithin(self, Relation::Enemy, center, radius, out);
}

void RoomMembersController::GetAlliesWithin(const RoomMember& self, Engine::Vector3 center, float radius,
                                            std::vector<const RoomMemberPtr*>& out) {
  GetWithin(self, Relation::Ally, center, radius, out);
}

// The cells only narrow down the candidates by x and z; the squared distance decides, and it
// includes height.
void RoomMembersController::GetWithin(const RoomMember& self, Relation relation, Engine::Vector3 center, float radius,
                                      std::vector<const RoomMemberPtr*>& out) {
  // Cleared before the early returns, so a caller reusing its list never sees results of an
  // earlier query.
  out.clear();
  RebuildIfStale();
  // A negative radius has to stop here, because squaring would turn -5 into a valid 25.
  if (members_.empty() || radius < 0.0f) return;
  if (relation == Relation::Ally && mode_ == GameMode::FFA) return;  // nobody is anyone's ally
  // A stamp per query marks the buckets scanned, since several cells may share one.
  if (++queryStamp_ == 0) {
    // After 2^32 queries the counter wraps to 0 and old stamps could match new queries, so the
    // stamps are wiped and counting restarts at 1.
    std::fill(bucketStamp_.begin(), bucketStamp_.end(), 0);
    queryStamp_ = 1;
  }
  const float radiusSq = radius * radius;
  const std::size_t ownSide = SideOf(self);
  // A centre at x = 10 with radius 5 spans 5 to 15 metres, which is cells 0 and 1.
  const int x0 = CellOf(center.x - radius), x1 = CellOf(center.x + radius);
  const int z0 = CellOf(center.z - radius), z1 = CellOf(center.z + radius);
  // A radius wider than the grid has cells would scan buckets many times over: then every bucket once.
  const bool everyBucket = static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(z1 - z0 + 1) > bucketStamp_.size();
  auto scan = [&](std::uint32_t bucket) {
    if (bucketStamp_[bucket] == queryStamp_) return;
    bucketStamp_[bucket] = queryStamp_;
    for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
      const GridEntry& other = sorted_[k];
      // Compared by id, so `self` is left out even when it is passed as a separate object.
      if (other.id == self.Id || Engine::SqrMagnitude(other.position - center) > radiusSq) continue;
      if (relation == Relation::Enemy ? IsEnemySide(ownSide, other.side) : IsAllySide(ownSide, other.side)) {
        out.push_back(&members_[other.index]);
      }
    }
  };
  if (everyBucket) {
    for (std::uint32_t b = 0; b <= bucketMask_; ++b) scan(b);
  } else {
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) scan(Bucket(x, z));
    }
  }
  // Pointers into members_ sort into registration order, which makes ties and picks repeatable.
  std::sort(out.begin(), out.end());
}

}  // namespace Source::Scripts::AI
