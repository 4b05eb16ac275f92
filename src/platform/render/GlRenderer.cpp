/*
 * Draws a whole frame with OpenGL in a fixed order: world meshes, particles, the weapon list over
 * a fresh depth buffer, then the UI. The constructor loads the function table, picks the shader
 * header for desktop or ES, and builds the programs and streaming buffers; Render and ReadPixels
 * return at once unless all of that worked. Meshes and textures are uploaded when first drawn,
 * cached by id and stamped with the frame counter, and a periodic sweep deletes the ones left
 * idle. GL state carries over between passes, so each pass sets what it depends on.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Particles.h"
#include "platform/render/UiDrawList.h"

namespace Engine::Render {

using namespace Gl;

// A linked program and the locations of its uniforms, looked up once by name.
class GlProgram {
 public:
  // Takes over the program id and deletes it on destruction, through a table it holds only by
  // reference; the table has to outlive this object.
  GlProgram(const Api& gl, GLuint id) : gl_(gl), id_(id) {}
  ~GlProgram() { gl_.DeleteProgram(id_); }
  GLuint Id() const { return id_; }
  // The index is one of the uniform enums below. A name the linked program does not use has
  // location -1, which the Uniform calls silently ignore.
  GLint operator[](std::size_t i) const { return locations_[i]; }
  // Slots are filled in the order of the names, so that order has to match the enum used for
  // lookup: "uColor" is the fifth name and lands in slot 4, which is kColor. There is no bounds
  // check, so a list may hold at most 24 names.
  void Locate(std::initializer_list<const char*> names) {
    std::size_t i = 0;
    for (const char* name : names) locations_[i++] = gl_.GetUniformLocation(id_, name);
  }

 private:
  const Api& gl_;
  GLuint id_;
  std::array<GLint, 24> locations_{};
};

namespace {
// Positions in this enum are slots in GlProgram, so a new uniform goes at the same place here and
// in the name list in BuildPrograms.
enum LitUniform {
  kWorld, kViewProjection, kNormalMatrix, kCameraPosition, kColor, kSecondColor, kUseVertexColor, kUnlit,
  kTextureScale, kEmission, kLightDirection, kLightColor, kAmbient, kFog, kFogColor, kFogRange
};
enum ParticleUniform { kParticleViewProjection };
// Starts again from 0, because each program has its own slots; these values mean nothing to the
// lit or particle programs.
enum UiUniform { kScreenSize, kUiTexture, kUiMode };

// Returns 0 on failure, with the driver's log in `error` and the shader object already deleted.
// The header goes in as the first of two source strings because GLSL wants the #version line ahead
// of all other code.
GLuint Compile(const Api& gl, GLenum type, const std::string& header, const char* body, std::string& error) {
  const GLuint shader = gl.CreateShader(type);
  const char* parts[] = {header.c_str(), body};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint status = 0;
  gl.GetShaderiv(shader, kCompileStatus, &status);
  if (!status) {
    // Zero-filled, so the text is still terminated if the driver writes no log; longer logs are
    // cut to fit.
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader compile failed: ") + log;
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Compiles both stages and links them, returning null with `error` set if any step fails. Whatever
// was created up to that point is deleted on each failure path.
std::unique_ptr<GlProgram> Link(const Api& gl, const std::string& header, const char* vs, const char* fs, std::string& error) {
  const GLuint v = Compile(gl, kVertexShader, header, vs, error);
  if (!v) return nullptr;
  const GLuint f = Compile(gl, kFragmentShader, header, fs, error);
  if (!f) {
    gl.DeleteShader(v);
    return nullptr;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, v);
  gl.AttachShader(program, f);
  gl.LinkProgram(program);
  // The shaders are still attached, so GL only marks them here and frees them along with the
  // program. Doing it before the status check covers both outcomes.
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint status = 0;
  gl.GetProgramiv(program, kLinkStatus, &status);
  if (!status) {
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("program link failed: ") + log;
    gl.DeleteProgram(program);
    return nullptr;
  }
  return std::make_unique<GlProgram>(gl, program);
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into that buffer, so the
// number is passed disguised as a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Colour blends by the source's alpha; the framebuffer's own alpha stays opaque (it would
// otherwise show through in screenshots and on compositors that honour it).
void BlendOver(const Api& gl) { gl.BlendFuncSeparate(kSrcAlpha, kOneMinusSrcAlpha, kZero, kOne); }
// Adds the source, scaled by its alpha, to what is there: 0.8 at alpha 0.5 over 0.3 gives 0.4 +
// 0.3 = 0.7. The alpha factors again leave the framebuffer's alpha alone.
void BlendAdd(const Api& gl) { gl.BlendFuncSeparate(kSrcAlpha, kOne, kZero, kOne); }

void SetVec3(const Api& gl, GLint loc, const glm::vec3& v) { gl.Uniform3f(loc, v.x, v.y, v.z); }
void SetVec4(const Api& gl, GLint loc, const glm::vec4& v) { gl.Uniform4f(loc, v.x, v.y, v.z, v.w); }
}  // namespace

// Needs a current GL context, since it creates objects straight away. On failure the reason is
// kept in error_ and logged, and ok_ is not set, which turns Render into a no-op.
GlRenderer::GlRenderer(ProcLoader loader) {
  const char* missing = nullptr;
  if (!gl_.Load(loader, &missing)) {
    // `missing` is still null when the loader itself was null, because Load then returns before
    // looking anything up.
    error_ = std::string("missing GL function ") + (missing ? missing : "(no loader)");
    Log::Error("[GlRenderer] " + error_);
    return;
  }
  const char* version = reinterpret_cast<const char*>(gl_.GetString(kVersion));
  // ES contexts report a version string containing "OpenGL ES", and BuildPrograms chooses the GLSL
  // header by this flag.
  gles_ = version && std::strstr(version, "OpenGL ES") != nullptr;
  if (!BuildPrograms()) {
    Log::Error("[GlRenderer] " + error_);
    return;
  }
  CreateStreamBuffers();
  ok_ = true;
}

// The context has to be current here as well, since the deletes are GL calls. A null DeleteBuffers
// means there is no function to delete with.
GlRenderer::~GlRenderer() {
  if (!gl_.DeleteBuffers) return;
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.id);
  const GLuint vaos[] = {particleVao_, uiVao_};
  const GLuint buffers[] = {particleVbo_, particleIbo_, uiVbo_, uiIbo_};
  gl_.DeleteVertexArrays(2, vaos);
  gl_.DeleteBuffers(4, buffers);
  // The programs call through gl_ when destroyed, so they are released here, where the table
  // certainly still exists, whatever the order of the members.
  for (auto& program : lit_) program.reset();
  particle_.reset();
  ui_.reset();
}

std::string GlRenderer::ContextDescription() const {
  if (!gl_.GetString) return "no context";
  // GetString may return null, for example without a current context, and a std::string must not
  // be built from that.
  auto text = [&](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(gl_.GetString(e));
    return std::string(s ? s : "?");
  };
  return text(kVersion) + " | " + text(kRenderer);
}

// Builds one lit program per procedural texture, choosing the pattern at compile time: number 2
// gets the line "#define TEXTURE 2" after the header. Stops at the first lit program that fails.
// ES fragment shaders have no default float precision, hence the precision lines in that header.
bool GlRenderer::BuildPrograms() {
  const std::string header = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  for (int texture = 0; texture < kProceduralTextureCount; ++texture) {
    auto& program = lit_[static_cast<std::size_t>(texture)];
    program = Link(gl_, header + "#define TEXTURE " + std::to_string(texture) + "\n", Shaders::kLitVertex,
                   Shaders::kLitFragment, error_);
    if (!program) return false;
    program->Locate({"uWorld", "uViewProjection", "uNormalMatrix", "uCameraPosition", "uColor", "uSecondColor",
                     "uUseVertexColor", "uUnlit", "uTextureScale", "uEmission", "uLightDirection", "uLightColor",
                     "uAmbient", "uFog", "uFogColor", "uFogRange"});
  }
  particle_ = Link(gl_, header, Shaders::kParticleVertex, Shaders::kParticleFragment, error_);
  ui_ = Link(gl_, header, Shaders::kUiVertex, Shaders::kUiFragment, error_);
  if (!particle_ || !ui_) return false;
  particle_->Locate({"uViewProjection"});
  ui_->Locate({"uScreenSize", "uTexture", "uMode"});
  return true;
}

// Records both vertex layouts once. A vertex array remembers the attribute setup, the buffer bound
// when each attribute pointer was set, and the element buffer, so each vertex array is bound
// before its buffers.
void GlRenderer::CreateStreamBuffers() {
  // Particles: position, uv, colour as floats.
  gl_.GenVertexArrays(1, &particleVao_);
  gl_.GenBuffers(1, &particleVbo_);
  gl_.GenBuffers(1, &particleIbo_);
  gl_.BindVertexArray(particleVao_);
  gl_.BindBuffer(kArrayBuffer, particleVbo_);
  // 3 position + 2 uv + 4 colour floats make 9, or 36 bytes, with the parts at byte offsets 0, 12
  // and 20. DrawParticles has to append its floats in this same order.
  const GLsizei stride = 9 * sizeof(float);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, kFloat, kFalse, stride, Offset(0));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, kFloat, kFalse, stride, Offset(3 * sizeof(float)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, kFloat, kFalse, stride, Offset(5 * sizeof(float)));
  gl_.BindBuffer(kElementArrayBuffer, particleIbo_);
  // UI: UiVertex as laid out in memory.
  gl_.GenVertexArrays(1, &uiVao_);
  gl_.GenBuffers(1, &uiVbo_);
  gl_.GenBuffers(1, &uiIbo_);
  gl_.BindVertexArray(uiVao_);
  gl_.BindBuffer(kArrayBuffer, uiVbo_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, kFloat, kFalse, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, kFloat, kFalse, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
  gl_.EnableVertexAttribArray(2);
  // Four bytes per colour, normalised by kTrue so that 255 reaches the shader as 1.0.
  gl_.VertexAttribPointer(2, 4, kUnsignedByte, kTrue, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
  gl_.BindBuffer(kElementArrayBuffer, uiIbo_);
  // Unbinding keeps a later element buffer bind from replacing the one recorded in the UI vertex
  // array.
  gl_.BindVertexArray(0);
}

// Returns the GPU copy of a mesh, uploading it the first time its id is seen, and stamps it as
// used this frame so that Evict leaves it alone. Vertices and indices are read at that first
// upload only, so a cached id keeps its geometry.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  auto [it, inserted] = meshes_.try_emplace(mesh.Id());
  GpuMesh& gpu = it->second;
  gpu.lastUsed = frame_;
  if (!inserted) return gpu;
  gl_.GenVertexArrays(1, &gpu.vao);
  gl_.GenBuffers(1, &gpu.vbo);
  gl_.GenBuffers(1, &gpu.ibo);
  gl_.BindVertexArray(gpu.vao);
  gl_.BindBuffer(kArrayBuffer, gpu.vbo);
  gl_.BufferData(kArrayBuffer, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)), mesh.Vertices().data(), kStaticDraw);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, kFloat, kFalse, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, kFloat, kFalse, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, kFloat, kFalse, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  gl_.EnableVertexAttribArray(3);
  gl_.VertexAttribPointer(3, 2, kFloat, kFalse, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  // Bound while the mesh's vertex array is current, so DrawMesh gets the indices by binding the
  // vertex array alone.
  gl_.BindBuffer(kElementArrayBuffer, gpu.ibo);
  gl_.BufferData(kElementArrayBuffer, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)), mesh.Indices().data(), kStaticDraw);
  gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
  return gpu;
}

// Leaves the texture bound on the active unit whether or not it was just created; DrawUi relies on
// that and ignores the returned id.
GLuint GlRenderer::TextureFor(const Image& image) {
  auto [it, inserted] = textures_.try_emplace(image.Id());
  GpuTexture& t = it->second;
  t.lastUsed = frame_;
  if (inserted) {
    gl_.GenTextures(1, &t.id);
    gl_.BindTexture(kTexture2D, t.id);
    // No mipmaps are uploaded, and GL's default minifying filter expects them; without this
    // setting the texture would count as incomplete.
    gl_.TexParameteri(kTexture2D, kTextureMinFilter, kLinear);
    gl_.TexParameteri(kTexture2D, kTextureMagFilter, kLinear);
    gl_.TexParameteri(kTexture2D, kTextureWrapS, kClampToEdge);
    gl_.TexParameteri(kTexture2D, kTextureWrapT, kClampToEdge);
  } else {
    gl_.BindTexture(kTexture2D, t.id);
  }
  // An image whose pixels changed keeps its id but has another revision, so the same texture
  // object is refilled; an unchanged one costs just the bind.
  if (t.revision != image.Revision()) {
    const bool alpha = image.Format() == PixelFormat::Alpha8;
    // Rows are tightly packed. A 5-pixel Alpha8 row is 5 bytes, and with the default alignment of
    // 4 GL would step 8 bytes to the next one and skew the image.
    gl_.PixelStorei(kUnpackAlignment, 1);
    gl_.TexImage2D(kTexture2D, 0, static_cast<GLint>(alpha ? kR8 : kRgba8), image.Width(), image.Height(), 0,
                   alpha ? kRed : kRgba, kUnsignedByte, image.Pixels().data());
    t.revision = image.Revision();
  }
  return t.id;
}

void GlRenderer::Render(const Frame& frame, const Viewport& viewport) {
  if (!ok_) return;
  ++frame_;
  stats_ = {};
  gl_.Viewport(0, 0, viewport.width, viewport.height);
  // Clear obeys both the scissor rectangle and the depth mask, so both are reset first; otherwise
  // parts of the old frame or its depth could survive.
  gl_.Disable(kScissorTest);
  gl_.DepthMask(kTrue);
  gl_.ClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  gl_.Clear(kColorBufferBit | kDepthBufferBit);
  const float aspect = viewport.Aspect();
  if (frame.world) DrawList(*frame.world, frame.camera, frame.lighting, aspect);
  if (frame.particles) DrawParticles(*frame.particles, frame.camera, aspect);
  // The second camera starts from an empty depth buffer, so its meshes cannot be cut off by nearby
  // world geometry. With a clear colour set, the world and particles drawn so far are wiped as
  // well.
  if (frame.weaponCamera && frame.weapon) {
    gl_.DepthMask(kTrue);
    if (const auto& colour = frame.weaponClearColor) {
      gl_.ClearColor(colour->r, colour->g, colour->b, colour->a);
      gl_.Clear(kColorBufferBit | kDepthBufferBit);
    } else {
      gl_.Clear(kDepthBufferBit);
    }
    DrawList(*frame.weapon, *frame.weaponCamera, frame.lighting, aspect);
  }
  if (frame.ui) DrawUi(*frame.ui, viewport);
  gl_.BindVertexArray(0);
  rendered_ = true;
  // The sweep runs every 120 frames, so an idle entry can stay up to 119 frames beyond its limit.
  if (frame_ % 120 == 0) Evict();
}

// Draws one list from one camera, opaque items first and blended ones after, so that the blended
// ones mix with finished surfaces and are hidden by nearer ones.
void GlRenderer::DrawList(const SceneList& list, const CameraParams& camera, const Lighting& lighting, float aspect) {
  gl_.Enable(kDepthTest);
  gl_.DepthFunc(kLequal);
  gl_.Enable(kCullFace);
  gl_.CullFace(kBack);
  // Meshes wind clockwise on screen for their front side (see Mesh.h).
  gl_.FrontFace(kCw);
  const glm::mat4 viewProjection = ViewProjection(camera, aspect);
  // Normalising a zero vector would divide by zero and spread NaN through the lighting, so a
  // missing direction becomes straight down.
  const glm::vec3 lightDirection = glm::length(lighting.sun.direction) > 0.0f ? glm::normalize(lighting.sun.direction) : glm::vec3(0, -1, 0);
  // Uniform values belong to a program, not to the context, so the camera and light values are
  // written into each lit program before any item is drawn.
  for (const auto& program : lit_) {
    const GlProgram& p = *program;
    gl_.UseProgram(p.Id());
    gl_.UniformMatrix4fv(p[kViewProjection], 1, kFalse, glm::value_ptr(viewProjection));
    SetVec3(gl_, p[kCameraPosition], camera.position);
    SetVec3(gl_, p[kLightDirection], lightDirection);
    SetVec3(gl_, p[kLightColor], lighting.sun.color * lighting.sun.intensity);
    SetVec3(gl_, p[kAmbient], lighting.ambient);
    gl_.Uniform1i(p[kFog], lighting.fog ? 1 : 0);
    SetVec3(gl_, p[kFogColor], lighting.fogColor);
    gl_.Uniform2f(p[kFogRange], lighting.fogStart, lighting.fogEnd);
  }
  gl_.Disable(kBlend);
  gl_.DepthMask(kTrue);
  DrawItems(list, false);
  gl_.Enable(kBlend);
  BlendOver(gl_);
  // Blended surfaces are tested against depth but do not write it, so one drawn early does not
  // block another drawn later behind it.
  gl_.DepthMask(kFalse);
  DrawItems(list, true);
  gl_.DepthMask(kTrue);
  gl_.Disable(kBlend);
}

// Called twice per list. An item's colour alpha decides which call draws it: 1.0 goes to the
// opaque pass, 0.99 to the blended one. Items without a mesh or without indices are skipped in
// both.
void GlRenderer::DrawItems(const SceneList& list, bool translucent) {
  auto drawable = [translucent](const DrawItem& item) {
    return item.mesh && !item.mesh->Indices().empty() && (item.material.color.a < 1.0f) == translucent;
  };
  if (!translucent) {
    // Opaque items in any order look the same, so they go program by program.
    for (int texture = 0; texture < kProceduralTextureCount; ++texture) {
      // Walking the list once per texture means each program is bound a single time, however the
      // items are mixed.
      const GlProgram& program = *lit_[static_cast<std::size_t>(texture)];
      gl_.UseProgram(program.Id());
      for (const DrawItem& item : list.items) {
        if (drawable(item) && static_cast<int>(item.material.texture) == texture) DrawMesh(item, program);
      }
    }
    return;
  }
  // Blended items keep the list's order, which decides what shows through what.
  const GlProgram* current = nullptr;
  for (const DrawItem& item : list.items) {
    if (!drawable(item)) continue;
    // The texture value is used directly as an index here, so it has to be below
    // kProceduralTextureCount.
    const GlProgram* program = lit_[static_cast<std::size_t>(item.material.texture)].get();
    if (program != current) gl_.UseProgram(program->Id());
    current = program;
    DrawMesh(item, *program);
  }
}

// `p` must already be the program in use, because the Uniform calls write to the current program.
void GlRenderer::DrawMesh(const DrawItem& item, const GlProgram& p) {
  const Material& m = item.material;
  const GpuMesh& gpu = MeshFor(*item.mesh);
  // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2, 1,
  // 1) stretches positions in x by 2 but multiplies the normal's x by 0.5.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
  gl_.UniformMatrix4fv(p[kWorld], 1, kFalse, glm::value_ptr(item.world));
  gl_.UniformMatrix3fv(p[kNormalMatrix], 1, kFalse, glm::value_ptr(normalMatrix));
  SetVec4(gl_, p[kColor], m.color);
  SetVec4(gl_, p[kSecondColor], m.secondColor);
  gl_.Uniform1i(p[kUseVertexColor], m.useVertexColor ? 1 : 0);
  gl_.Uniform1i(p[kUnlit], m.unlit ? 1 : 0);
  gl_.Uniform1f(p[kTextureScale], m.textureScale);
  SetVec3(gl_, p[kEmission], m.emission);
  gl_.BindVertexArray(gpu.vao);
  // The null pointer is byte offset 0 in the element buffer recorded by the vertex array.
  gl_.DrawElements(kTriangles, gpu.indexCount, kUnsignedInt, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += gpu.indexCount / 3;
}

// Turns each particle into a camera-facing quad and draws at most two batches, one per blend mode.
// It runs after the opaque world, whose depth hides the particles behind it.
void GlRenderer::DrawParticles(const ParticleSystem& system, const CameraParams& camera, float aspect) {
  const auto particles = system.Particles();
  if (particles.empty()) return;
  const std::size_t needed = particles.size();
  // From a capacity of 256 quads, a need for 300 gives max(300, 256 * 2 + 256) = 768, so a slowly
  // growing count does not rebuild the indices every frame.
  if (needed > particleQuadCapacity_) {
    // Grow geometrically; the index pattern is fixed, so it is written once per growth.
    particleQuadCapacity_ = std::max<std::size_t>(needed, particleQuadCapacity_ * 2 + 256);
    std::vector<std::uint32_t> indices(particleQuadCapacity_ * 6);
    for (std::uint32_t q = 0; q < particleQuadCapacity_; ++q) {
      const std::uint32_t b = q * 4;
      // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 starts at vertex 4 and
      // gets 4, 6, 5, 4, 7, 6.
      const std::uint32_t pattern[] = {b, b + 2, b + 1, b, b + 3, b + 2};
      std::copy(std::begin(pattern), std::end(pattern), indices.begin() + q * 6);
    }
    // The element buffer binding is stored in the current vertex array, so the particle one has to
    // be bound first or another layout would lose its indices.
    gl_.BindVertexArray(particleVao_);
    gl_.BindBuffer(kElementArrayBuffer, particleIbo_);
    gl_.BufferData(kElementArrayBuffer, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), kStaticDraw);
    particleVertices_.reserve(particleQuadCapacity_ * 4 * 9);
  }
  gl_.UseProgram(particle_->Id());
  const glm::mat4 viewProjection = ViewProjection(camera, aspect);
  gl_.UniformMatrix4fv((*particle_)[kParticleViewProjection], 1, kFalse, glm::value_ptr(viewProjection));
  // DrawList leaves culling enabled, and the quads are meant to show whatever their winding on
  // screen.
  gl_.Disable(kCullFace);
  gl_.Enable(kDepthTest);
  gl_.DepthMask(kFalse);
  gl_.Enable(kBlend);
  // The same two axes serve all particles, so the quads lie parallel to the view plane instead of
  // each turning towards the camera position.
  const glm::vec3 right = CameraRight(camera);
  const glm::vec3 up = CameraUp(camera);
  // Alpha particles are drawn before additive ones, whatever their order in the system. Both modes
  // reuse the same vertex array in memory, which is why it is cleared and drawn within each round.
  for (ParticleBlend blend : {ParticleBlend::Alpha, ParticleBlend::Additive}) {
    particleVertices_.clear();
    std::size_t quads = 0;
    for (const Particle& p : particles) {
      if (p.blend != blend) continue;
      // Half the size, as the corners go out both ways from the centre: size 2 reaches 1 unit to
      // each side.
      const float h = p.Size() * 0.5f;
      const glm::vec4 c = p.Color();
      const glm::vec3 corners[4] = {p.position + (-right - up) * h, p.position + (right - up) * h,
                                    p.position + (right + up) * h, p.position + (-right + up) * h};
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < 4; ++i) {
        particleVertices_.insert(particleVertices_.end(),
                                 {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
      }
      ++quads;
    }
    if (quads == 0) continue;
    if (blend == ParticleBlend::Additive) BlendAdd(gl_);
    else BlendOver(gl_);
    DrawParticleBatch(quads);
  }
  stats_.particles = static_cast<int>(particles.size());
  gl_.DepthMask(kTrue);
  gl_.Disable(kBlend);
}

// Uploads the collected vertices and draws them; program, blending and depth state are the
// caller's job. The buffer is specified anew each time, so the driver can supply fresh storage
// while the previous batch is still being drawn. Ten quads make 60 indices and 20 triangles.
void GlRenderer::DrawParticleBatch(std::size_t quadCount) {
  gl_.BindVertexArray(particleVao_);
  gl_.BindBuffer(kArrayBuffer, particleVbo_);
  gl_.BufferData(kArrayBuffer, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)), particleVertices_.data(), kStreamDraw);
  gl_.DrawElements(kTriangles, static_cast<GLsizei>(quadCount * 6), kUnsignedInt, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(quadCount * 2);
}

// Draws the commands in list order with depth testing off, so later ones cover earlier ones and
// all of them cover the scene.
void GlRenderer::DrawUi(const UiDrawList& ui, const Viewport& viewport) {
  if (ui.Empty()) return;
  const GlProgram& p = *ui_;
  gl_.UseProgram(p.Id());
  gl_.Uniform2f(p[kScreenSize], static_cast<float>(viewport.width), static_cast<float>(viewport.height));
  gl_.Uniform1i(p[kUiTexture], 0);
  // TextureFor binds to whichever unit is active, so unit 0 is selected to match the sampler value
  // set just above.
  gl_.ActiveTexture(kTexture0);
  gl_.Disable(kDepthTest);
  gl_.Disable(kCullFace);
  gl_.Enable(kBlend);
  BlendOver(gl_);
  gl_.BindVertexArray(uiVao_);
  gl_.BindBuffer(kArrayBuffer, uiVbo_);
  gl_.BindBuffer(kElementArrayBuffer, uiIbo_);
  const std::size_t vertexBytes = ui.Vertices().size() * sizeof(UiVertex);
  const std::size_t indexBytes = ui.Indices().size() * sizeof(std::uint32_t);
  // Reallocate only when the list outgrows the buffers; otherwise overwrite in place.
  if (vertexBytes > uiVboBytes_) {
    // Twice the need is reserved: a list of 1000 bytes gets 2000, and can double before the next
    // reallocation. The null data pointer allocates storage without filling it.
    uiVboBytes_ = vertexBytes * 2;
    gl_.BufferData(kArrayBuffer, static_cast<GLsizeiptr>(uiVboBytes_), nullptr, kDynamicDraw);
  }
  if (indexBytes > uiIboBytes_) {
    uiIboBytes_ = indexBytes * 2;
    gl_.BufferData(kElementArrayBuffer, static_cast<GLsizeiptr>(uiIboBytes_), nullptr, kDynamicDraw);
  }
  gl_.BufferSubData(kArrayBuffer, 0, static_cast<GLsizeiptr>(vertexBytes), ui.Vertices().data());
  gl_.BufferSubData(kElementArrayBuffer, 0, static_cast<GLsizeiptr>(indexBytes), ui.Indices().data());
  for (const UiCommand& c : ui.Commands()) {
    if (c.indexCount == 0) continue;
    if (c.clip.enabled) {
      gl_.Enable(kScissorTest);
      // Clips count y from the top, GL from the bottom. In a 720-pixel viewport a clip at y 100
      // with height 50 starts at 720 - 150 = 570. Negative sizes are an error in GL, so they
      // become 0, which hides the command entirely.
      gl_.Scissor(c.clip.x, viewport.height - (c.clip.y + c.clip.height), std::max(c.clip.width, 0), std::max(c.clip.height, 0));
    } else {
      gl_.Disable(kScissorTest);
    }
    // Tells the shader how to colour the command: 0 without a texture, 1 for a colour image, 2 for
    // an Alpha8 one, which has a single channel.
    int mode = 0;
    if (c.texture) {
      TextureFor(*c.texture);
      mode = c.texture->Format() == PixelFormat::Alpha8 ? 2 : 1;
    }
    gl_.Uniform1i(p[kUiMode], mode);
    // The start is given in bytes: first index 6 means offset 24.
    gl_.DrawElements(kTriangles, static_cast<GLsizei>(c.indexCount), kUnsignedInt, Offset(c.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    ++stats_.uiCommands;
    stats_.triangles += static_cast<int>(c.indexCount / 3);
  }
  // Left on, the last command's clip would go on limiting later drawing.
  gl_.Disable(kScissorTest);
  gl_.Disable(kBlend);
}

// Deletes GPU copies not used for more than kEvictAfterFrames frames. Anything drawn in the
// current frame has an age of 0 and stays; an evicted mesh or image is simply uploaded again when
// it next appears.
void GlRenderer::Evict() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      gl_.DeleteVertexArrays(1, &it->second.vao);
      gl_.DeleteBuffers(1, &it->second.vbo);
      gl_.DeleteBuffers(1, &it->second.ibo);
      // Erasing invalidates the iterator, so the loop continues from the one erase returns.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      gl_.DeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Reads the framebuffer as tightly packed RGBA, four bytes per pixel, resizing `rgba` to fit.
// Returns false before the first completed Render, or if the read itself raises a GL error.
bool GlRenderer::ReadPixels(const Viewport& viewport, std::vector<std::uint8_t>& rgba) {
  if (!ok_ || !rendered_) return false;
  // Errors left by earlier calls belong to them, not to this read.
  for (GLenum e = gl_.GetError(); e != kNoError; e = gl_.GetError()) {
    Log::Warning("[GlRenderer::ReadPixels] pending GL error " + std::to_string(e));
  }
  const std::size_t row = static_cast<std::size_t>(viewport.width) * 4u;
  rgba.resize(row * static_cast<std::size_t>(viewport.height));
  gl_.PixelStorei(kPackAlignment, 1);
  gl_.ReadPixels(0, 0, viewport.width, viewport.height, kRgba, kUnsignedByte, rgba.data());
  // GL returns the bottom row first; images are stored top row first.
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from the outside in. With height 5, rows 0 and 4 and rows 1 and 3 change places,
  // and the middle row stays put.
  for (int y = 0; y < viewport.height / 2; ++y) {
    std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = rgba.data() + static_cast<std::size_t>(viewport.height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return gl_.GetError() == kNoError;
}

}  // namespace Engine::Render
