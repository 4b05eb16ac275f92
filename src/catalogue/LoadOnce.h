#pragma once
// An asset that is loaded on first use and never again: a missing or broken asset is logged once
// and replaced by an empty record, so the game runs on without it.
#include <memory>
#include <string>

#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace Catalogue {

template <class T>
class LoadOnce {
 public:
  explicit LoadOnce(std::string_view owner) : state_(owner), owner_(owner) {}

  const T& Get() {
    Holder& h = *state_;
    if (!h.value) {
      h.value = Engine::Resources::Load<T>(T::AssetName);
      if (!h.value) {
        FDebug::LogError("[{0}::Instance] {1} could not be loaded; it is used empty", owner_, T::AssetName);
        h.value = std::make_shared<const T>();
      }
    }
    return *h.value;
  }
  void Override(T value) { state_->value = std::make_shared<const T>(std::move(value)); }

 private:
  struct Holder {
    std::shared_ptr<const T> value;
  };
  Engine::StaticState<Holder> state_;
  std::string_view owner_;
};

}  // namespace Catalogue
