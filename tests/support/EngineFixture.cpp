/*
 * Gives each test the same starting state and steps its frame loop on request.
 */
#include "support/EngineFixture.h"

#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace Testing {

EngineFixture::EngineFixture() {
  // Comes first, so that the clock, seed and content root set below are not wiped again.
  Engine::ResetRegistry::ResetAll();
  world_ = std::make_unique<Engine::World>();
  loop_ = std::make_unique<Engine::FrameLoop>(*world_);
  clock_ = std::make_shared<Engine::FakeClock>(Engine::DateTime::FromCivil(2026, 3, 14, 12, 0, 0));
  Engine::Clock::SetSource(clock_);
  Engine::Random::InitState(12345);
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
}

EngineFixture::~EngineFixture() {
  // The loop was built on the world, so it goes first.
  loop_.reset();
  world_.reset();
  Engine::ResetRegistry::ResetAll();
}

void EngineFixture::Frames(int count, float delta) {
  for (int i = 0; i < count; ++i) loop_->Step(delta);
}

void EngineFixture::Seconds(float seconds, float delta) { loop_->Run(seconds, delta); }

}  // namespace Testing
