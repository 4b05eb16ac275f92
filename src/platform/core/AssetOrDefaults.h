#pragma once
// A typed asset the game cannot do without but can run on built-in values: read once per process
// state (a simulated restart reads it again), or the type's defaults when the file is missing or
// malformed. The fault is one logged error naming the file, what is wrong with it and what the game
// does instead, so a broken asset is visible without stopping the game.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace Engine {

template <class T>
class AssetOrDefaults {
 public:
  // All three texts are string literals: the state keeps the views. `fallback` completes the error
  // line ("the sight uses its defaults").
  AssetOrDefaults(std::string_view stateName, std::string_view path, std::string_view fallback)
      : path_(path), fallback_(fallback), value_(stateName) {}

  const T& Get() {
    std::shared_ptr<const T>& slot = value_.Get();
    if (!slot) slot = Read();
    return *slot;
  }

 private:
  std::shared_ptr<const T> Read() const {
    auto value = std::make_shared<T>();
    std::string error;
    if (Resources::Read(path_, *value, error)) return value;
    Log::Error("[Resources] " + error + "; " + std::string(fallback_));
    return std::make_shared<const T>();  // the reader may have filled part of `value` before failing
  }

  std::string_view path_;
  std::string_view fallback_;
  StaticState<std::shared_ptr<const T>> value_;
};

}  // namespace Engine
