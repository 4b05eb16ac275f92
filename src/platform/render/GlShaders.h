#pragma once
// Shader sources of the GL backend, written in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00; the backend prepends the matching #version line.
//
// The lit fragment shader is built once per procedural texture, chosen by TEXTURE (0 none,
// 1 checker, 2 noise) defined ahead of the source. A software rasteriser runs both sides of a
// branch for every pixel, so a plain wall chosen at run time would still pay for the noise.
namespace Engine::Render::Shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
  vec4 world = uWorld * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  vDistance = length(world.xyz - uCameraPosition);
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
out vec4 fragColor;
uniform vec4 uColor;
uniform vec4 uSecondColor;
uniform int uUseVertexColor;
uniform int uUnlit;
uniform float uTextureScale;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if TEXTURE == 2
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
#endif
void main() {
  vec4 base = uColor;
  if (uUseVertexColor == 1) base *= vColor;
#if TEXTURE == 1
  vec2 cell = floor(vUv * uTextureScale + 1e-4);
  base.rgb = mix(base.rgb, uSecondColor.rgb, mod(cell.x + cell.y, 2.0));
#elif TEXTURE == 2
  vec2 p = vUv * uTextureScale;
  float n = 0.65 * valueNoise(p) + 0.35 * valueNoise(p * 4.0);
  base.rgb = mix(uSecondColor.rgb, base.rgb, n);
#endif
  vec3 color = base.rgb;
  if (uUnlit == 0) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    color = base.rgb * (uAmbient + uLightColor * diffuse);
  }
  color += uEmission;
  if (uFog == 1) {
    float f = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vUv * 2.0 - 1.0);
  float a = clamp(1.0 - r, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a * a * (3.0 - 2.0 * a));
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;
void main() {
  vec4 c = vColor;
  if (uMode == 1) c *= texture(uTexture, vUv);
  else if (uMode == 2) c.a *= texture(uTexture, vUv).r;
  fragColor = c;
}
)";

}  // namespace Engine::Render::Shaders
