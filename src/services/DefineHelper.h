#pragma once
// Platform flags of the build, and the two operating-system calls the game makes.
#include <cstdint>
#include <string>

namespace Tavrin::Utils {

class DefineHelper {
 public:
  enum class EnvironmentOs : std::uint8_t { Android = 1, Ios = 2, Editor = 3, WebGl = 4, NotSupport = 5 };

  static constexpr EnvironmentOs CurrentOs = EnvironmentOs::Android;
  static constexpr bool IsAndroid = true;
  static constexpr bool IsEditor = false;
  static constexpr bool IsIOS = false;
  static constexpr bool IsWebGL = false;
  static constexpr bool IsDebug = false;
  static constexpr bool IsRemoteConnected = false;
  // Asked of the device once, then kept for the process.
  static bool IsMobilePlatform();
  // True for the stores whose builds play without the game server.
  static bool IsOffline();
};

class ApplicationHelper {
 public:
  static void Quit();
  // Hands a link to the operating system, only when it passes the safe-link rules.
  static bool OpenLink(const std::string& url);
};

}  // namespace Tavrin::Utils
