#pragma once
// A UI node that animates: while one lives the canvas lays every active node out each frame, so
// Tick runs once a frame while the node is in view (a second layout pass in the same frame does not
// advance it), and OnAppear runs on the first frame after the node came into view again.
#include <cstdint>
#include <string>

#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

class AnimatedNode : public Engine::UI::Node {
 public:
  explicit AnimatedNode(std::string name = {}) : Node(std::move(name)) { LayOutEveryFrame(); }
  void BeforeLayout() override;

 protected:
  // `gameSeconds` follows the game's time scale, `realSeconds` does not.
  virtual void Tick(float gameSeconds, float realSeconds) = 0;
  virtual void OnAppear() {}

 private:
  std::int64_t lastFrame_ = -2;
};

}  // namespace Source::Scripts::UI
