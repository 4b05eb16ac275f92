#pragma once
// The battle's member registry: every participant (the player and each bot) by id, and the rules of
// friend and foe by game mode. One per battle, created with the bot population manager; the game
// manager refers to it.
//
// Friend and foe: in a free-for-all nobody is an ally and every other member is an enemy; in a
// mission the bots are allies of each other and the player is everyone's enemy; in the other
// modes (team fight) members of the same team are allies and those of another team enemies.
// Enemy lists hold living members only.
//
// Range queries go through a uniform grid of the living members, rebuilt at most once per frame
// on the first query of the frame and shared by every bot, so a bot's query costs what lies near
// it, not what the battle holds.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <optional>

#include "bots/SharedSenses.h"
#include "catalogue/GameMode.h"
#include "match/RoomMember.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace Source::Scripts::AI {

struct BotsEvents;

class RoomMembersController : public Engine::Component {
 public:
  // Side of a grid cell, metres. Queries scan the cells their radius touches.
  static constexpr float kCellSize = 8.0f;

  // Sets the mode's rules and follows the population's spawns and deaths (a spawned bot's member
  // takes its body and aim point and is alive; a dead bot's member is not), shots and choices.
  void Init(GameMode mode, BotsEvents& events);
  GameMode Mode() const { return mode_; }

  // Shots and allies' choices routed to the bots within reach.
  SharedSenses& Senses() { return senses_; }

  // Registers a member; nothing changes when its id is registered already.
  void TryAdd(const RoomMemberPtr& member);
  // The member with `id`, or null.
  const RoomMemberPtr* Find(int id) const;
  const std::vector<RoomMemberPtr>& RoomMembers() const { return members_; }
  // The member's place in RoomMembers(), or none.
  std::optional<std::size_t> IndexOf(int id) const;

  bool IsAllies(int firstId, int secondId) const;
  bool IsAllies(const RoomMember& first, const RoomMember& second) const;
  bool IsEnemy(const RoomMember& of, const RoomMember& other) const;

  // The living enemies of member `id`, in registration order, into `out` (cleared first). Pointers
  // stay valid until the next registration.
  void GetEnemies(int id, std::vector<const RoomMemberPtr*>& out) const;
  // The living enemies of `self` whose position (as of this frame's grid) lies within `radius`
  // metres of `center`, into `out` (cleared first), in registration order.
  void GetEnemiesWithin(const RoomMember& self, Engine::Vector3 center, float radius,
                        std::vector<const RoomMemberPtr*>& out);
  // The same for living allies of `self` (never `self`).
  void GetAlliesWithin(const RoomMember& self, Engine::Vector3 center, float radius,
                       std::vector<const RoomMemberPtr*>& out);

  // The living enemy of `self` nearest `center` (the earlier registered on a tie), or null.
  const RoomMemberPtr* NearestEnemy(const RoomMember& self, Engine::Vector3 center);
  // A uniformly random living enemy of `self`, or null.
  const RoomMemberPtr* RandomEnemy(const RoomMember& self);

  // A member's position as of this frame's grid: the body's position, or the last one known.
  Engine::Vector3 PositionOf(const RoomMember& member);
  // The same for an entry of RoomMembers(), as the queries hand them out, without a lookup.
  Engine::Vector3 PositionOf(const RoomMemberPtr* member);
  // Rebuilds the grid now (the queries do it themselves once per frame).
  void RebuildGrid();

 private:
  enum class Relation { Enemy, Ally };
  void GetWithin(const RoomMember& self, Relation relation, Engine::Vector3 center, float radius,
                 std::vector<const RoomMemberPtr*>& out);
  void RebuildIfStale();
  std::uint32_t Bucket(int cellX, int cellZ) const;
  // The list of living members a member's side falls in: one list in a free-for-all, bots and the
  // rest in a mission, one per team otherwise. Every other side holds its enemies.
  std::size_t SideOf(const RoomMember& member) const;
  bool IsEnemySide(std::size_t a, std::size_t b) const;
  bool IsAllySide(std::size_t a, std::size_t b) const;

  GameMode mode_ = GameMode::FFA;
  std::vector<RoomMemberPtr> members_;  // registration order; never shrinks during a battle
  std::unordered_map<int, std::size_t> indexById_;
  std::vector<Engine::Vector3> positions_;  // by member index, as of the last rebuild

  // The grid: living members counting-sorted by the hash bucket of their cell.
  std::vector<std::uint32_t> bucketStart_;  // bucket b's entries: sorted_[bucketStart_[b] .. bucketStart_[b+1])
  // A living member as the grid holds it: what a range query reads, side by side in memory.
  struct GridEntry {
    Engine::Vector3 position;
    std::uint32_t index;  // in members_
    std::uint32_t side;   // SideOf(member)
    int id;
  };
  std::vector<GridEntry> sorted_;
  std::vector<std::uint32_t> bucketStamp_;  // by bucket: the query that scanned it last
  std::vector<std::uint32_t> sortScratch_;  // rebuild scratch: each member's bucket
  std::vector<std::uint32_t> fillScratch_;  // rebuild scratch: next free entry per bucket
  std::vector<const RoomMemberPtr*> nearScratch_;
  std::uint32_t queryStamp_ = 0;
  static constexpr std::size_t kSides = 4;
  std::vector<std::uint32_t> sides_[kSides];  // living member indices by side, registration order
  Engine::Vector3 gridMin_{0.0f}, gridMax_{0.0f};  // bounds of the living members' positions
  std::int64_t builtFrame_ = -1;
  std::uint32_t bucketMask_ = 0;

  SharedSenses senses_;
  Engine::Subscription spawned_;
  Engine::Subscription died_;
  Engine::Subscription playerSpawned_;
  Engine::Subscription playerDied_;
};

}  // namespace Source::Scripts::AI
