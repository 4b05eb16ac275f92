#pragma once
// Facts about the device and the application: where data lives, a stable device identifier, the
// interface language, whether this build behaves as a phone build, the version, and the
// application's lifecycle (quit, pause, focus).
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace Engine {

struct DeviceConfig {
  std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/korvex (or ~/.local/share/korvex)
  bool mobile = false;
  std::string localeOverride;  // e.g. "ru_RU"; empty: from the environment
};

class Device {
 public:
  static void Configure(DeviceConfig config);
  static const std::filesystem::path& DataDir();
  static std::filesystem::path DefaultDataDir();
  // The folder of the running program; empty when the system cannot tell.
  static std::filesystem::path ProgramDir();
  // Generated once and stored in the data folder; the same on every later start.
  static std::string UniqueIdentifier();
  // The English name of the interface language ("English", "Russian", "Ukrainian" …), from the
  // locale; empty when it cannot be told (no locale, "C"/"POSIX", or a language not listed).
  static std::string SystemLanguage();
  static bool IsMobilePlatform();
  static std::string AppVersion();
  // The build number as the package manager reports it; nullopt with `error` when unknown.
  static std::optional<int> VersionCode(std::string* error = nullptr);
};

class Application {
 public:
  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool QuitRequested();
  static Event<bool>& Paused();
  static Event<bool>& FocusChanged();
  static void NotifyPause(bool paused);
  static void NotifyFocus(bool focused);
  // Raised once when the game shuts down; the composition root raises it right after the world's
  // components heard OnApplicationQuit.
  static Event<>& Quitting();
  static void NotifyQuit();
};

}  // namespace Engine
