#pragma once
// The news-kit number of this installation: asked of the server once (entering the game) and kept.
#include "persistence/PersistentTypes.h"
#include "platform/core/Routine.h"

namespace Tavrin::Sync::News {

class NewsKitLoader {
 public:
  NewsKitLoader();
  // Sets the server client's news kit: from the store when one is kept, else from the server's
  // answer, which is then kept. A failed call or an error answer leaves it unset (logged).
  Engine::Routine LoadingNewsKit();

 private:
  PersistentTypes::PersistentLong newsKit_;
};

}  // namespace Tavrin::Sync::News
