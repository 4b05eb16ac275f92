/*
 * Turns its object by a time-driven bolt-work offset on top of the rotation saved in Start.
 */
#include "weapons/zn_HeadAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "weapons/ViewModelMotion.h"

namespace {

float Now() { return static_cast<float>(Engine::Time::GameTime()); }

}  // namespace

void zn_HeadAnimator::Start() { rest_ = transform().LocalRotation(); }

void zn_HeadAnimator::Play(std::string_view state, float length) {
  if (state != kSniper) return;
  start_ = Now();
  length_ = length;
}

bool zn_HeadAnimator::Playing() const { return Now() - start_ <= length_; }

void zn_HeadAnimator::LateUpdate() {
  const Engine::Vector3 turn = ViewModelMotion::BoltWorkTurn(Now() - start_, length_);
  // Computed from the saved rest every frame, not from the current rotation, so the offsets never
  // accumulate.
  transform().SetLocalRotation(rest_ * Engine::Euler(turn));
}
