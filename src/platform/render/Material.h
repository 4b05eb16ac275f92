#pragma once
// Surface description for lit meshes. Textures are procedural (computed in the shader from the
// mesh UVs), so materials need no image assets.
#include <glm/glm.hpp>

namespace Engine::Render {

enum class ProceduralTexture { None, Checker, Noise };
inline constexpr int kProceduralTextureCount = 3;

struct Material {
  glm::vec4 color{1.0f};           // base colour, multiplied with the vertex colour when enabled
  bool useVertexColor = false;
  bool unlit = false;              // ignore the light, keep fog (sky boxes, emissive props)
  ProceduralTexture texture = ProceduralTexture::None;
  glm::vec4 secondColor{0.5f, 0.5f, 0.5f, 1.0f};  // the checker's other square / the noise's dark end
  float textureScale = 1.0f;       // texture cells per metre of UV
  glm::vec3 emission{0.0f};        // added after lighting
};

struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // direction the light travels, world space
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
};

struct Lighting {
  DirectionalLight sun;
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};
  bool fog = true;
  glm::vec3 fogColor{0.62f, 0.70f, 0.80f};
  float fogStart = 30.0f;  // metres from the camera where fog begins
  float fogEnd = 180.0f;   // metres where it is opaque; > fogStart
};

}  // namespace Engine::Render
