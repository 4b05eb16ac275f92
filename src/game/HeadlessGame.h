#pragma once
// The game booted headless for the tools, the whole-match tests and the benchmarks: scripted
// input, null sound, the given content, a fixed seed and no log file, in the given data folder or
// in a temporary one of its own that goes when the run ends.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameApp.h"

namespace Korvex {

class HeadlessGame {
 public:
  // `dataDir` empty: a temporary folder. Check Ready() before use.
  HeadlessGame(std::filesystem::path dataDir, std::filesystem::path contentDir, std::uint64_t seed,
               std::string firstScene);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool Ready() const { return app_ != nullptr; }
  GameApp& App() { return *app_; }
  void Step(float seconds) { app_->Step(seconds); }

 private:
  std::filesystem::path scratch_;  // the temporary folder, when there is one
  std::unique_ptr<GameApp> app_;
};

}  // namespace Korvex
