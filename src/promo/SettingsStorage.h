#pragma once
// The news settings received from the server with the base information.
#include <optional>

#include "server/Records.h"

namespace Tavrin::Sync {

class SettingsStorage {
 public:
  // Shows news at the second enter, the game's short name on the server, everything else unset.
  SettingsStorage();
  // Absent when an answer came without settings.
  std::optional<Orvane::News::NewsSettings> Values;
  void Init(std::optional<Orvane::News::NewsSettings> settings) { Values = std::move(settings); }
};

}  // namespace Tavrin::Sync
