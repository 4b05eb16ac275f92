#include "platform/render/SharedPrimitives.h"

#include <array>

#include "platform/core/ResetRegistry.h"
#include "platform/core/SharedCache.h"

namespace Engine::Render::SharedPrimitives {
namespace {

// Shapes by their exact dimensions (and tessellation): the sizes come from content and code
// constants, so equal shapes carry equal numbers.
using Shape = std::array<float, 3>;
struct Caches {
  SharedCache<Shape, Mesh> boxes;
  SharedCache<Shape, Mesh> cylinders;
  SharedCache<Shape, Mesh> spheres;
};
StaticState<Caches> g_caches("SharedPrimitives");

}  // namespace

MeshPtr Box(const glm::vec3& size) {
  return g_caches->boxes.Get({size.x, size.y, size.z}, [&] { return Primitives::Box(size); });
}

MeshPtr Cylinder(float radius, float height, int segments) {
  return g_caches->cylinders.Get({radius, height, static_cast<float>(segments)},
                                 [&] { return Primitives::Cylinder(radius, height, segments); });
}

MeshPtr Sphere(float radius, int segments, int rings) {
  return g_caches->spheres.Get({radius, static_cast<float>(segments), static_cast<float>(rings)},
                               [&] { return Primitives::Sphere(radius, segments, rings); });
}

}  // namespace Engine::Render::SharedPrimitives
