#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 backend. Needs a current context; the window layer makes
// one and hands over its function loader. Meshes and images are uploaded on first use and
// released after they have gone unused for a while.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/Renderer.h"

namespace Engine::Render {

struct Particle;
class Image;
class GlProgram;

class GlRenderer final : public Renderer {
 public:
  // Loads the GL functions and builds the shaders. Check Ok() afterwards; Error() says why not.
  explicit GlRenderer(Gl::ProcLoader loader);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  // "OpenGL 4.5 (Core Profile) Mesa ..." style description of the context.
  std::string ContextDescription() const;

  void Render(const Frame& frame, const Viewport& viewport) override;
  bool ReadPixels(const Viewport& viewport, std::vector<std::uint8_t>& rgba) override;
  FrameStats LastStats() const override { return stats_; }
  std::string Name() const override { return "gl"; }

  // GPU objects held for meshes and images (for tests of the release policy and for tools).
  std::size_t CachedMeshCount() const { return meshes_.size(); }
  std::size_t CachedTextureCount() const { return textures_.size(); }
  // Frames a mesh or image may go unused before its GPU copy is freed.
  static constexpr std::uint64_t kEvictAfterFrames = 600;

 private:
  struct GpuMesh {
    Gl::GLuint vao = 0, vbo = 0, ibo = 0;
    Gl::GLsizei indexCount = 0;
    std::uint64_t lastUsed = 0;
  };
  struct GpuTexture {
    Gl::GLuint id = 0;
    std::uint32_t revision = 0;
    std::uint64_t lastUsed = 0;
  };

  bool BuildPrograms();
  void CreateStreamBuffers();
  const GpuMesh& MeshFor(const Mesh& mesh);
  Gl::GLuint TextureFor(const Image& image);
  void DrawList(const SceneList& list, const CameraParams& camera, const Lighting& lighting, float aspect);
  void DrawItems(const SceneList& list, bool translucent);
  void DrawMesh(const DrawItem& item, const GlProgram& program);
  void DrawParticles(const ParticleSystem& particles, const CameraParams& camera, float aspect);
  void DrawParticleBatch(std::size_t quadCount);
  void DrawUi(const UiDrawList& ui, const Viewport& viewport);
  void Evict();

  Gl::Api gl_;
  bool ok_ = false;
  bool gles_ = false;
  std::string error_;
  // The lit program for each procedural texture, indexed by ProceduralTexture.
  std::array<std::unique_ptr<GlProgram>, kProceduralTextureCount> lit_;
  std::unique_ptr<GlProgram> particle_, ui_;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  Gl::GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  std::size_t particleQuadCapacity_ = 0;
  std::vector<float> particleVertices_;
  Gl::GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  std::size_t uiVboBytes_ = 0, uiIboBytes_ = 0;
  std::uint64_t frame_ = 0;
  FrameStats stats_;
  bool rendered_ = false;
};

}  // namespace Engine::Render
