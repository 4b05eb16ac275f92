/*
 * Stores the scene's patrol routes and hands out copies that each keep their own progress. Awake
 * claims the scene's instance and OnDestroy releases it. The points sit in shared constant lists,
 * so a copy already handed out stays usable after SetWays clears the routes.
 */
#include "bots/Waypoints.h"

#include "maps/MapData.h"
#include "match/SceneInstance.h"
#include "platform/core/Random.h"

namespace Source::Scripts::AI {
namespace {
SceneInstance<Waypoints> g_instance("Waypoints");
}

Engine::Vector3 Way::GetNext() {
  const int count = static_cast<int>(points_->size());
  // With three points the index runs 1, 2, 0, 1; a route of one point keeps returning it.
  currentIndex_ = currentIndex_ + 1 >= count ? 0 : currentIndex_ + 1;
  return (*points_)[currentIndex_];
}

Waypoints* Waypoints::Instance() { return g_instance.Get(); }

void Waypoints::Awake() { g_instance.Claim(*this); }

void Waypoints::OnDestroy() { g_instance.Release(*this); }

void Waypoints::SetWays(const Maps::MapData& map) {
  ways_.clear();
  for (const Maps::WayData& way : map.ways) AddWay(static_cast<::Team>(way.team), way.points);
}

void Waypoints::AddWay(::Team team, std::vector<Engine::Vector3> points) {
  // FirstPoint and GetNext read a point without checking, so an empty route must not get in.
  if (points.empty()) return;
  ways_.emplace_back(team, std::make_shared<const std::vector<Engine::Vector3>>(std::move(points)));
}

std::optional<Way> Waypoints::GetRandomWay(::Team team) const {
  if (team == ::Team::None) {
    if (ways_.empty()) return std::nullopt;
    return ways_[Engine::Random::Range(0, static_cast<int>(ways_.size()))];
  }
  int count = 0;
  for (const Way& way : ways_) count += way.team() == team;
  if (count == 0) return std::nullopt;
  int pick = Engine::Random::Range(0, count);
  for (const Way& way : ways_) {
    // The team is tested first, so `pick` counts down on matching routes only: a pick of 1 passes
    // the first match and returns the second.
    if (way.team() == team && pick-- == 0) return way;
  }
  return std::nullopt;
}

}  // namespace Source::Scripts::AI
