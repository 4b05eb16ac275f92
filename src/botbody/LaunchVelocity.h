#pragma once
// The launch velocity that throws a body from `origin` to `target` at `speed` (m/s) under
// `gravity` (m/s², pointing down): the higher of the two ballistic arcs, so that a grenade drops
// onto its target over cover. A target beyond what the speed can reach gets a lob instead: the
// full speed along the flat direction to it and 0.7 × the speed upward (straight up when the
// target is directly above or below).
#include "platform/core/Math.h"

Engine::Vector3 LaunchVelocity(Engine::Vector3 origin, Engine::Vector3 target, float speed, Engine::Vector3 gravity);
