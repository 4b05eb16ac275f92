#pragma once
// The stored side of the cross-promotion: the last news list, full records and pictures by news
// id, the news item whose install is awaited, and the ids already rewarded or found installed.
#include <optional>
#include <vector>

#include "persistence/PersistentDictionaries.h"
#include "persistence/PersistentTypes.h"
#include "server/Records.h"

namespace Tavrin::Sync::News {

using Orvane::News::NewsBaseInfo;
using Orvane::News::NewsInfo;
using PersistentTypes::Texture;

class CrossPromoSaves {
 public:
  CrossPromoSaves();

  PersistentTypes::PersistentObject<std::vector<NewsBaseInfo>> LastPromos;
  PersistentTypes::PersistentObjectDictionary<int, NewsInfo> LastPromo;
  PersistentTypes::PersistentTexture2DDictionary<int> PromoPicture;
  PersistentTypes::PersistentStringDictionary<int> PromoPictureLink;
  PersistentTypes::PersistentTexture2DDictionary<int> ButtonPicture;
  PersistentTypes::PersistentStringDictionary<int> ButtonPictureLink;
  PersistentTypes::PersistentInt SeekingId;
  PersistentTypes::PersistentObject<std::vector<int>> ReceivedPromoIds;

  // Damaged entries read as empty.
  std::vector<NewsBaseInfo> Promos();
  std::vector<int> ReceivedIds();
  bool IsReceived(int newsId);
  void AddReceived(int newsId);
  int Seeking();
  std::optional<NewsInfo> Record(int newsId);
  Texture Picture(PersistentTypes::PersistentTexture2DDictionary<int>& pictures, int newsId);
  std::string Link(PersistentTypes::PersistentStringDictionary<int>& links, int newsId);
};

}  // namespace Tavrin::Sync::News
