/*
 * Gives each stored value its key and fallback, and wraps the reads so that callers get plain
 * values. CrossPromoStorage writes most entries directly through the public members, while reads
 * go through the helpers here.
 */
#include "promo/CrossPromoSaves.h"

#include <algorithm>

#include "persistence/StoreKeys.h"
#include "promo/SafeRead.h"

namespace Tavrin::Sync::News {
namespace {

// Builds the fallback for a dictionary: the same value whichever news id is asked for.
template <class T>
std::function<T(const int&)> Always(T value) {
  return [value](const int&) { return value; };
}

}  // namespace

CrossPromoSaves::CrossPromoSaves()
    : LastPromos(std::string(StoreKeys::LastPromos)),
      LastPromo(std::string(StoreKeys::LastPromoPrefix), Always(NewsInfo{})),
      PromoPicture(std::string(StoreKeys::PromoPicturePrefix), Always<Texture>(nullptr)),
      PromoPictureLink(std::string(StoreKeys::PromoPictureLinkPrefix), Always(std::string())),
      ButtonPicture(std::string(StoreKeys::ButtonPicturePrefix), Always<Texture>(nullptr)),
      ButtonPictureLink(std::string(StoreKeys::ButtonPictureLinkPrefix), Always(std::string())),
      SeekingId(std::string(StoreKeys::SeekingId), 0),
      ReceivedPromoIds(std::string(StoreKeys::ReceivedPromoIds)) {}

std::vector<NewsBaseInfo> CrossPromoSaves::Promos() { return ValueOr(LastPromos, {}); }
std::vector<int> CrossPromoSaves::ReceivedIds() { return ValueOr(ReceivedPromoIds, {}); }

bool CrossPromoSaves::IsReceived(int newsId) {
  const auto ids = ReceivedIds();
  return std::find(ids.begin(), ids.end(), newsId) != ids.end();
}

// The stored list is replaced as a whole. Duplicates are not filtered out, but IsReceived just
// looks for one match, so a repeated id changes nothing there.
void CrossPromoSaves::AddReceived(int newsId) {
  auto ids = ReceivedIds();
  ids.push_back(newsId);
  ReceivedPromoIds.SetValue(std::move(ids));
}

// 0 stands for no awaited install.
int CrossPromoSaves::Seeking() { return ValueOr(SeekingId, 0); }

std::optional<NewsInfo> CrossPromoSaves::Record(int newsId) {
  NewsInfo record;
  if (!TryGetOr(LastPromo, newsId, record)) return std::nullopt;
  return record;
}

Texture CrossPromoSaves::Picture(PersistentTypes::PersistentTexture2DDictionary<int>& pictures, int newsId) {
  Texture picture;
  // The result can be ignored because a missing entry leaves the texture null, which callers test
  // for.
  TryGetOr(pictures, newsId, picture);
  return picture;
}

std::string CrossPromoSaves::Link(PersistentTypes::PersistentStringDictionary<int>& links, int newsId) {
  std::string link;
  TryGetOr(links, newsId, link);
  return link;
}

}  // namespace Tavrin::Sync::News
