/*
 * Keeps two separate lists: feed lines that Update ages and removes by time, and a first-in,
 * first-out queue of the player's own kills that moves on only when LocalDisplayDone is called.
 */
#include "match/zn_KillFeed.h"

#include <algorithm>

#include "match/SceneInstance.h"
#include "platform/core/Time.h"

namespace {
SceneInstance<zn_KillFeed> g_feed("zn_KillFeed");
}

zn_KillFeed* zn_KillFeed::Instance() { return g_feed.Get(); }

void zn_KillFeed::Awake() {
  g_feed.Claim(*this);
  lines_.reserve(kMaxLines);
}

void zn_KillFeed::OnDestroy() { g_feed.Release(*this); }

void zn_KillFeed::Update() {
  if (lines_.empty()) return;
  const float dt = Engine::Time::DeltaTime();
  for (KillLine& line : lines_) line.remaining -= dt;
  std::erase_if(lines_, [](const KillLine& line) { return line.remaining <= 0.0f; });
}

void zn_KillFeed::SendKillMessageEvent(std::string killer, std::string killed, int gunID, Team killerTeam, bool byHeadshot) {
  // With five lines showing, a sixth pushes out the front one, the oldest, even if it has time
  // left.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  lines_.push_back({std::move(killer), std::move(killed), gunID, killerTeam, byHeadshot, kLineSeconds});
}

// "Knife" is at index 3, so its kill line carries the weapon id -1 - 3 = -4.
int zn_KillFeed::GetCustomIconIndex(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kCustomIcons); ++i) {
    if (kCustomIcons[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void zn_KillFeed::ShowLocalKill(const KillInfo& info) { localKills_.push_back(info); }

void zn_KillFeed::LocalDisplayDone() {
  if (!localKills_.empty()) localKills_.pop_front();
}
