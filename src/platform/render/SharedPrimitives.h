#pragma once
// Primitive meshes shared by shape: every holder alive of a box (or tube, or ball) of one size gets
// the same white mesh, built when the first one asks and dropped when the last one lets go. Bodies
// and weapon models are made of a few sizes each, so a respawned bot, a respawned player's body and
// a rebuilt loadout find their meshes already made.
#include "platform/render/Mesh.h"

namespace Engine::Render::SharedPrimitives {

MeshPtr Box(const glm::vec3& size);
// Axis along Y, as Primitives::Cylinder.
MeshPtr Cylinder(float radius, float height, int segments);
// As Primitives::Sphere.
MeshPtr Sphere(float radius, int segments, int rings);

}  // namespace Engine::Render::SharedPrimitives
