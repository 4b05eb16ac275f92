/*
 * Passes messages on to the engine's log at info, warning or error level. Each level has a plain
 * overload that hands the text through untouched and a template that runs it through
 * Engine::Format first.
 */
#pragma once
// The game's log wrappers: one call per level, with a plain message or a composite format.
#include "platform/core/Format.h"
#include "platform/core/Log.h"

class FDebug {
 public:
  static void Log(std::string_view message) { Engine::Log::Info(message); }
  static void LogWarning(std::string_view message) { Engine::Log::Warning(message); }
  static void LogError(std::string_view message) { Engine::Log::Error(message); }

  // Takes part only with at least one argument, so Log("{0}") alone prints the braces as written.
  template <class A, class... Rest>
  static void Log(std::string_view format, const A& first, const Rest&... rest) {
    Engine::Log::Info(Engine::Format(format, first, rest...));
  }
  template <class A, class... Rest>
  static void LogWarning(std::string_view format, const A& first, const Rest&... rest) {
    Engine::Log::Warning(Engine::Format(format, first, rest...));
  }
  template <class A, class... Rest>
  static void LogError(std::string_view format, const A& first, const Rest&... rest) {
    Engine::Log::Error(Engine::Format(format, first, rest...));
  }
};
