#pragma once
// The first names a population gives its bots, drawn from the game texts' list without repeats
// while that is easily done: a name already given is drawn again, at most kMaxDraws draws in all;
// when even the last draw is taken, one more draw is returned without being recorded, so bots
// share names once the list runs short.
#include <string>
#include <unordered_set>
#include <vector>

namespace Source::Scripts::AI {

class BotNames {
 public:
  static constexpr int kMaxDraws = 21;
  // Given when the list is empty.
  static constexpr const char* kFallbackName = "Bot";

  explicit BotNames(std::vector<std::string> names);

  std::string Next();
  bool IsUsed(const std::string& name) const { return usedNames_.contains(name); }

 private:
  const std::string& Draw() const;

  std::vector<std::string> names_;
  std::unordered_set<std::string> usedNames_;
};

}  // namespace Source::Scripts::AI
