/*
 * Chooses a news item, brings its record and pictures into the saves, and then publishes it
 * through currentPromo_, the textures and the flags. Preparation runs from Init through
 * PrepareNext and TryGetNextPromo to the two UpdateNews overloads. Following the link leads to
 * Rewarding, at once, through the package seeker or after a delay, and the confirmed message
 * prepares the next item. The awaited id is kept in the saves, so an install finished while the
 * game was closed can still be rewarded by the next Init.
 */
#include "promo/CrossPromoStorage.h"

#include <algorithm>

#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "platform/core/FDebug.h"
#include "platform/core/Scenes.h"
#include "promo/SafeRead.h"
#include "promo/TextureHelper.h"
#include "server/ServerApi.h"
#include "services/DefineHelper.h"
#include "framework/TickerController.h"
#include "services/ExternalHelper.h"

namespace Tavrin::Sync::News {
namespace {

bool IsTest() { return Configs::GameSettings::Instance().IsTest; }

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, as it would match at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

Engine::Routine CrossPromoStorage::Init(std::vector<NewsBaseInfo> news) {
  seeker_.SeekLoadScenes();
  // Drops existing subscribers, so a view has to subscribe again after this has run.
  PromoUpdated.Clear();
  // Stored first because TryGetNextPromo reads the list from the saves, not from the parameter.
  saves_.LastPromos.SetValue(news);
  const int seeking = saves_.Seeking();
  if (seeking <= 0) {
    co_await PrepareNext();
    co_return;
  }
  // Cleared before the check, so an awaited install is looked for on one later start; if the game
  // is still absent, the item competes again in the normal choice.
  saves_.SeekingId.SetValue(0);
  if (auto record = saves_.Record(seeking); record && PackageChecker::IsPackageInstalled(record->GameId, false)) {
    // Runs on the ticker so that Init can finish without waiting for the menu. No next item is
    // prepared here; that follows when the player confirms the bonus message.
    ExternalHelper::GetEntryPoint().Ticker().StartRoutine(WaitForMenu(std::move(*record)));
    co_return;
  }
  co_await PrepareNext();
}

Engine::Routine CrossPromoStorage::PrepareNext() {
  if (auto next = TryGetNextPromo()) {
    Engine::Routine update = UpdateNews(next->item.NewsId, next->seek, {});
    co_await std::move(update);
  } else {
    FDebug::Log("[CrossPromoStorage::Init] Promo is empty");
  }
}

void CrossPromoStorage::LoadLastNews() {
  auto news = saves_.Promos();
  if (!news.empty()) ExternalHelper::GetEntryPoint().Ticker().StartRoutine(Init(std::move(news)));
}

std::optional<CrossPromoStorage::NextPromo> CrossPromoStorage::TryGetNextPromo() {
  const std::vector<NewsBaseInfo> all = saves_.Promos();
  std::vector<NewsBaseInfo> open;
  for (const auto& item : all) {
    if (!saves_.IsReceived(item.NewsId)) open.push_back(item);
  }
  // Lower numbers come first, and the stable sort keeps the list's order among equals: priorities
  // 3, 1, 1 give both 1s in their listed order, then 3.
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.Priority < b.Priority; });
  for (const auto& item : open) {
    // With an installed game at priority 1 and a missing one at priority 2, the first is marked
    // received and the second is returned with seek true.
    if (!PackageChecker::IsPackageInstalled(item.GameId, false)) return NextPromo{item, true};
    saves_.AddReceived(item.NewsId);
  }
  if (all.empty()) return std::nullopt;
  // Searches the whole list, received items included, so there is still something to show once the
  // rewards are used up.
  const auto lowest = std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.Priority < b.Priority;
  });
  return NextPromo{*lowest, false};
}

// A stored record is used without asking the server; a fetched one is stored for later starts.
// When neither gives a record, the item on show stays and `end` is not called.
Engine::Routine CrossPromoStorage::UpdateNews(int id, bool isReward, std::function<void()> end) {
  std::optional<NewsInfo> record = saves_.Record(id);
  if (!record) {
    auto handler = Dal::Api::NewsApi::GetNews(static_cast<std::int16_t>(id));
    co_await handler->WaitUntilComplete();
    if (handler->Result() && handler->Result()->Value) {
      record = *handler->Result()->Value;
      saves_.LastPromo.Set(id, *record);
    } else if (handler->Exception()) {
      FDebug::LogError("[CrossPromoStorage::UpdateNews] " + *handler->Exception());
    }
  }
  if (!record) {
    FDebug::Log("[CrossPromoStorage::Init] CurrentPromo is empty");
    co_return;
  }
  Engine::Routine update = UpdateNews(std::move(*record), isReward, std::move(end));
  co_await std::move(update);
}

// Publishes the item after both pictures have been dealt with. A missing link ends the routine
// early, leaving the previous item in place and `end` uncalled.
Engine::Routine CrossPromoStorage::UpdateNews(NewsInfo promo, bool isReward, std::function<void()> end) {
  if (promo.PictureLink.empty()) {
    FDebug::Log("[CrossPromoStorage::Init] Picture link is empty");
    co_return;
  }
  if (promo.ButtonPictureLink.empty()) {
    FDebug::Log("[CrossPromoStorage::Init] Button picture link is empty");
    co_return;
  }
  const int id = promo.Id;
  Engine::Routine picture = RefreshPicture(id, promo.PictureLink, saves_.PromoPicture, saves_.PromoPictureLink,
                                           "[CrossPromoStorage::Init] Picture link is not valid");
  co_await std::move(picture);
  Engine::Routine button = RefreshPicture(id, promo.ButtonPictureLink, saves_.ButtonPicture, saves_.ButtonPictureLink,
                                          "[CrossPromoStorage::Init] Button picture link is not valid");
  co_await std::move(button);
  // Nothing is awaited from here to the callback, so views do not see the new item with the old
  // pictures. A failed download leaves whatever is stored for this id, possibly a null texture.
  isReward_ = isReward;
  promoTexture_ = saves_.Picture(saves_.PromoPicture, id);
  buttonTexture_ = saves_.Picture(saves_.ButtonPicture, id);
  currentPromo_ = std::move(promo);
  ready_ = true;
  if (end) end();
}

Engine::Routine CrossPromoStorage::RefreshPicture(int id, std::string link,
                                                  PersistentTypes::PersistentTexture2DDictionary<int>& pictures,
                                                  PersistentTypes::PersistentStringDictionary<int>& links,
                                                  std::string message) {
  // The link acts as the picture's version: an unchanged address means no download.
  if (link == saves_.Link(links, id)) co_return;
  FDebug::Log(message);
  Texture picture;
  // The callback writes into this routine's own local, which stays alive because the download is
  // awaited before it is read.
  Engine::Routine download = Utils::TextureHelper::DownloadTexture(link, [&picture](Texture t) { picture = std::move(t); });
  co_await std::move(download);
  if (!picture) co_return;
  // The picture goes in before its link. If the game stops between the two, the old link still
  // differs and the download is repeated; the other order would vouch for a picture that was not
  // stored.
  pictures.Set(id, picture);
  links.Set(id, link);
}

Engine::Routine CrossPromoStorage::WaitForMenu(NewsInfo record) {
  while (true) {
    co_await Engine::EndOfFrame{};
    const std::string& scene = Engine::SceneManager::ActiveSceneName();
    if (ExternalHelper::IsSeekScene(scene)) break;
    if (IsTest()) FDebug::Log("[CrossPromoStorage] no seek scene " + scene);
  }
  if (IsTest()) FDebug::Log("[CrossPromoStorage] Seek valid scene");
  co_await Engine::NextFrame{};
  // Rewarding pays the current item, so the resumed record has to be put there first.
  currentPromo_ = std::move(record);
  Rewarding();
}

void CrossPromoStorage::OpenLink() {
  if (!currentPromo_) return;
  const NewsInfo& item = *currentPromo_;
  // A copy, since the placeholder is filled in below while the stored record keeps its template.
  std::string address = item.ButtonLink;
  if (item.Link == Orvane::News::LinkType::AppMetric) {
    const auto& settings = newsSettings_.Values;
    const std::string shortName =
        settings ? settings->ShortName : Configs::DeploymentSettings::Instance().DefaultShortName;
    address = ReplaceAll(address, "{0}", shortName);
  }
  // Arranges the reward unless a seek is already running or the item pays none. An installed game
  // pays at once, a supported package is watched for, and an unsupported one falls back to the
  // timer.
  if (!seeker_.IsSeek() && isReward_) {
    if (PackageChecker::IsSupportPackage(item.GameId)) {
      if (PackageChecker::IsPackageInstalled(item.GameId, false)) {
        Rewarding();
      } else {
        // Saved alongside starting the seeker, which lives in memory: after a restart Init finds
        // the id and finishes the job.
        saves_.SeekingId.SetValue(item.Id);
        seeker_.StartSeek(item.GameId, [this] { Rewarding(); });
      }
    } else if (!delayedRewardPending_) {
      delayedRewardPending_ = true;
      ExternalHelper::GetEntryPoint().Ticker().StartRoutine(DelayedReward());
    }
  }
  if (!Utils::ApplicationHelper::OpenLink(address)) {
    FDebug::LogWarning("[CrossPromoStorage::OpenLink] the link of news {0} was not opened", item.Id);
  }
}

Engine::Routine CrossPromoStorage::DelayedReward() {
  co_await Engine::WaitSeconds{RewardDelaySeconds};
  delayedRewardPending_ = false;
  Rewarding();
}

// The common end of the resumed install, the seeker and the timer. The item is marked received and
// isReward_ dropped before PromoUpdated is raised, so listeners already find it without a reward.
void CrossPromoStorage::Rewarding() {
  if (IsTest()) FDebug::Log("[CrossPromoStorage::Rewarding] Start");
  if (!currentPromo_) return;
  // A copy, so the item stays the same through the calls below even if currentPromo_ is replaced.
  const NewsInfo item = *currentPromo_;
  saves_.AddReceived(item.Id);
  isReward_ = false;
  saves_.SeekingId.SetValue(0);
  PromoUpdated.Raise();
  if (!item.Rewards.empty()) {
    ExternalHelper::GetRewarder().TakeReward(std::span<const Orvane::News::RewardInfo>(item.Rewards));
  }
  ExternalHelper::GetMessager().ShowBonusInstallMessage(item, [this] { OnBonusConfirmed(); });
}

void CrossPromoStorage::OnBonusConfirmed() {
  // The item just paid is already marked received, so the choice moves past it; it can return only
  // as the lowest priority of the list, without a reward. Listeners are told once the new item is
  // published.
  if (auto next = TryGetNextPromo()) {
    ExternalHelper::GetEntryPoint().Ticker().StartRoutine(
        UpdateNews(next->item.NewsId, next->seek, [this] { PromoUpdated.Raise(); }));
  }
}

}  // namespace Tavrin::Sync::News
