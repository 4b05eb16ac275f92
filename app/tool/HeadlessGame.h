#pragma once
// The game booted headless for a tool command: scripted input, null sound, the shipped content, a
// fixed seed and no log file, in the given data folder or in a temporary one of its own that goes
// when the run ends.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "game/GameApp.h"

namespace Tool {

// A whole number that is all of `text`.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

class HeadlessGame {
 public:
  // `dataDir` empty: a temporary folder. Check Ready() before use.
  HeadlessGame(std::filesystem::path dataDir, std::uint64_t seed, std::string firstScene);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool Ready() const { return app_ != nullptr; }
  Korvex::GameApp& App() { return *app_; }
  void Step(float seconds) { app_->Step(seconds); }

 private:
  std::filesystem::path scratch_;  // the temporary folder, when there is one
  std::unique_ptr<Korvex::GameApp> app_;
};

}  // namespace Tool
