/*
 * Draws random names from a fixed list and remembers which were given, so that repeats start only
 * when unused names become hard to hit.
 */
#include "modes/BotNames.h"

#include "platform/core/Random.h"

namespace Source::Scripts::AI {

BotNames::BotNames(std::vector<std::string> names) : names_(std::move(names)) {}

// Needs a non-empty list, which Next checks first.
const std::string& BotNames::Draw() const {
  return names_[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names_.size())))];
}

std::string BotNames::Next() {
  if (names_.empty()) return kFallbackName;
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const std::string& name = Draw();
    if (usedNames_.insert(name).second) return name;
  }
  return Draw();
}

}  // namespace Source::Scripts::AI
