#pragma once
// The advert services are process state, reset by a simulated restart, while their routines run
// on the process's routine host, which can outlive them. A routine holds a Watch() of its owner's
// Lifetime and touches the owner only while it has not expired.
#include <memory>

namespace Source::Scripts::Advert {

class Lifetime {
 public:
  using Watcher = std::weak_ptr<const int>;
  Watcher Watch() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace Source::Scripts::Advert
