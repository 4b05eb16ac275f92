/*
 * Turns frame time into whole particle bursts. Update banks the fractional count in accumulator_,
 * emits one burst for each whole unit and carries the rest over, so the rate does not depend on
 * the frame rate.
 */
#include "weapons/EffectEmitter.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"

void EffectEmitter::Update() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation || !(burstsPerSecond > 0.0f)) return;
  accumulator_ += Engine::Time::DeltaTime() * burstsPerSecond;
  const Engine::Vector3 centre = transform().Position();
  // At 10 bursts a second, a 0.25 s frame adds 2.5: two bursts go out and 0.5 waits for the next
  // frame.
  for (; accumulator_ >= 1.0f; accumulator_ -= 1.0f) {
    // Uniform over the disc: the square root spreads the spots evenly to the rim.
    const float distance = spreadRadius * std::sqrt(Engine::Random::Range(0.0f, 1.0f));
    const float angle = Engine::Random::Range(0.0f, 2.0f * glm::pi<float>());
    const Engine::Vector3 spot = centre + Engine::Vector3{std::cos(angle) * distance, 0.0f, std::sin(angle) * distance};
    presentation->Particles().Emit(settings, spot, Engine::Vec3::Up);
  }
}
