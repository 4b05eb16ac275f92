#pragma once
// Base of loaders that finish later: Load stores the callback, the loader calls OnEndLoad once done.
#include <functional>
#include <utility>

class AbstractLoader {
 public:
  virtual ~AbstractLoader() = default;
  bool IsReady() const { return isReady_; }
  virtual void Load(std::function<void()> onEndCallback) { onEndCallback_ = std::move(onEndCallback); }

 protected:
  // Marks the loader ready and calls the stored callback (once).
  void OnEndLoad() {
    isReady_ = true;
    if (auto callback = std::exchange(onEndCallback_, nullptr)) callback();
  }

 private:
  bool isReady_ = false;
  std::function<void()> onEndCallback_;
};
