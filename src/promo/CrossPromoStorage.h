#pragma once
// The cross-promotion: one news item at a time, with its picture and button picture. An item that
// advertises a game not installed here pays a reward once: when its install is seen (games with a
// known package), otherwise 3 seconds after its link is opened. Everything is cached in the
// preference store, so a start without the server shows the last item.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "promo/CrossPromoSaves.h"
#include "promo/PackageChecker.h"
#include "promo/SettingsStorage.h"

namespace Tavrin::Sync::News {

class CrossPromoStorage {
 public:
  static constexpr float RewardDelaySeconds = 3.0f;

  // `newsSettings` (the server's news settings, which give the game's short name in links) must
  // outlive the storage.
  explicit CrossPromoStorage(const SettingsStorage& newsSettings) : newsSettings_(newsSettings) {}

  struct NextPromo {
    NewsBaseInfo item;
    bool seek = false;  // the item's game is not installed: following it pays a reward
  };

  const std::optional<NewsInfo>& CurrentPromo() const { return currentPromo_; }
  const Texture& PromoTexture() const { return promoTexture_; }
  const Texture& ButtonTexture() const { return buttonTexture_; }
  bool Ready() const { return ready_; }
  bool IsReward() const { return isReward_ && ready_; }
  bool SeekIsActive() { return saves_.Seeking() > 0; }
  Engine::Event<> PromoUpdated;

  // Takes the news list of this start (stored for the next), resumes an awaited install or
  // prepares the next item to show.
  Engine::Routine Init(std::vector<NewsBaseInfo> news);
  // Starts Init on the ticker with the stored list, when there is one.
  void LoadLastNews();
  // The first item not yet received whose game is not installed (seek true); installed ones are
  // marked received on the way. Without such an item, the lowest priority of the whole list
  // (seek false); nothing for an empty list.
  std::optional<NextPromo> TryGetNextPromo();
  Engine::Routine UpdateNews(int id, bool isReward, std::function<void()> end);
  Engine::Routine UpdateNews(NewsInfo promo, bool isReward, std::function<void()> end);
  // Follows the current item's link, arranging its reward first.
  void OpenLink();
  // The player confirmed the install bonus message: the next item is prepared.
  void OnBonusConfirmed();

  CrossPromoSaves& Saves() { return saves_; }
  PackageSeeker& Seeker() { return seeker_; }

 private:
  Engine::Routine PrepareNext();
  // Downloads the picture at `link` unless it is the one stored for `id`; a success stores both.
  // The stores are members of saves_, which outlives the routine.
  Engine::Routine RefreshPicture(int id, std::string link, PersistentTypes::PersistentTexture2DDictionary<int>& pictures,
                                 PersistentTypes::PersistentStringDictionary<int>& links, std::string message);
  Engine::Routine WaitForMenu(NewsInfo record);
  Engine::Routine DelayedReward();
  void Rewarding();

  const SettingsStorage& newsSettings_;
  std::optional<NewsInfo> currentPromo_;
  Texture promoTexture_;
  Texture buttonTexture_;
  bool ready_ = false;
  bool isReward_ = false;
  // A timed reward is waiting to be paid: following the link again before it runs starts no second one.
  bool delayedRewardPending_ = false;
  CrossPromoSaves saves_;
  PackageSeeker seeker_;
};

}  // namespace Tavrin::Sync::News
