#pragma once
// The kill feed of the battle (Instance()): one line per kill, shown for a while, and the queue of
// the player's own kill notices, shown one at a time (the notice says LocalDisplayDone when it is
// gone). A negative weapon id names a special icon instead of a weapon (-1 - GetCustomIconIndex).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "match/MatchTypes.h"
#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"

class zn_KillFeed : public Engine::Component {
 public:
  struct KillLine {
    std::string killer;
    std::string killed;
    int gunID = 0;
    Team killerTeam = Team::None;
    bool byHeadshot = false;
    float remaining = 0.0f;  // seconds on screen
  };

  static constexpr float kLineSeconds = 6.0f;
  static constexpr std::size_t kMaxLines = 5;
  // Special kill icons, by name: a kill by fire, an explosion, a fall, a knife.
  static constexpr std::string_view kCustomIcons[] = {"Burn", "Explosion", "Fall", "Knife"};

  static zn_KillFeed* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SendKillMessageEvent(std::string killer, std::string killed, int gunID, Team killerTeam, bool byHeadshot);
  // Index of the named special icon, or -1.
  static int GetCustomIconIndex(std::string_view name);
  const std::vector<KillLine>& Lines() const { return lines_; }

  // The player's own kill: queued for the kill notice.
  void ShowLocalKill(const KillInfo& info);
  // The notice shown now, or null.
  const KillInfo* CurrentLocalKill() const { return localKills_.empty() ? nullptr : &localKills_.front(); }
  void LocalDisplayDone();

 private:
  std::vector<KillLine> lines_;
  std::deque<KillInfo> localKills_;
};
