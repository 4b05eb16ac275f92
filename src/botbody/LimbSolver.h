#pragma once
// Two-bone inverse kinematics for the primitive limbs: where the elbow (or knee) goes for a limb
// rooted at `root` whose end should reach `target`, bending toward `pole`. A target out of reach
// is met as closely as the limb allows, stretched straight toward it; a target at the root bends
// the limb fully.
#include "platform/core/Math.h"

struct LimbSolution {
  Engine::Vector3 joint{0.0f};  // elbow or knee
  Engine::Vector3 end{0.0f};    // hand or foot, `target` when it is in reach
};

// `upper` and `lower` are the two lengths in metres (> 0).
LimbSolution SolveLimb(Engine::Vector3 root, Engine::Vector3 target, float upper, float lower, Engine::Vector3 pole);

// The rotation that turns a bone hanging down its local −Y (as the layout stands) to point along
// `direction`, with its front (+Z) turned as near `front` as that allows.
Engine::Quaternion PointBone(Engine::Vector3 direction, Engine::Vector3 front);
