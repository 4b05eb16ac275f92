#pragma once
// Patrol routes of a battle scene: lists of points per team, walked in a loop. The scene's one
// Waypoints component is reached as Instance(); routes come from the map file.
#include <memory>
#include <optional>
#include <vector>

#include "match/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Source::Scripts::Maps {
struct MapData;
}

namespace Source::Scripts::AI {

// One route as a bot walks it: the point list is shared by every copy, the progress is the copy's.
class Way {
 public:
  Way() = default;
  Way(::Team team, std::shared_ptr<const std::vector<Engine::Vector3>> points)
      : team_(team), points_(std::move(points)) {}

  ::Team team() const { return team_; }
  const std::vector<Engine::Vector3>& points() const { return *points_; }
  int currentIndex() const { return currentIndex_; }
  Engine::Vector3 FirstPoint() const { return points_->front(); }
  // Steps to the next point (back to the first after the last) and returns it: a fresh copy
  // heads first for the second point.
  Engine::Vector3 GetNext();

 private:
  ::Team team_ = ::Team::None;
  std::shared_ptr<const std::vector<Engine::Vector3>> points_;
  int currentIndex_ = 0;
};

class Waypoints : public Engine::Component {
 public:
  // The scene's routes, or null outside battle scenes.
  static Waypoints* Instance();

  void Awake() override;
  void OnDestroy() override;

  // Replaces the routes with the map's (routes without points are skipped).
  void SetWays(const Maps::MapData& map);
  void AddWay(::Team team, std::vector<Engine::Vector3> points);
  std::size_t Count() const { return ways_.size(); }

  // A uniformly random route of `team` (of all routes for Team::None), as a fresh copy; none when
  // the scene has no route for the team.
  std::optional<Way> GetRandomWay(::Team team) const;

 private:
  std::vector<Way> ways_;
};

}  // namespace Source::Scripts::AI
