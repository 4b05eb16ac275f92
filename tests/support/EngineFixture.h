#pragma once
// A fresh engine for one test: all process state reset, a new world and frame loop, a fixed seed,
// a fake clock and the shipped content folder.
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"

namespace Testing {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Runs `count` frames of `delta` seconds.
  void Frames(int count, float delta = 1.0f / 60.0f);
  // Runs frames of `delta` until `seconds` have passed.
  void Seconds(float seconds, float delta = 1.0f / 60.0f);

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Engine::FrameLoop> loop_;
  std::shared_ptr<Engine::FakeClock> clock_;
};

}  // namespace Testing
