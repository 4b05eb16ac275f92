#pragma once
// The renderer interface the game loop drives: one Render call per frame into a surface of the
// given pixel size. Meshes and images are uploaded lazily by id, so callers never hold GPU handles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Scene.h"

namespace Engine::Render {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const Frame& frame, const Viewport& viewport) = 0;
  // Reads the last rendered frame as RGBA rows, top row first. False when there is no image
  // (null backend, or nothing rendered yet).
  virtual bool ReadPixels(const Viewport& viewport, std::vector<std::uint8_t>& rgba) = 0;
  virtual FrameStats LastStats() const = 0;
  virtual std::string Name() const = 0;
};

// Counts what it would draw and draws nothing: the headless game uses it.
class NullRenderer final : public Renderer {
 public:
  void Render(const Frame& frame, const Viewport& viewport) override;
  bool ReadPixels(const Viewport&, std::vector<std::uint8_t>&) override { return false; }
  FrameStats LastStats() const override { return stats_; }
  std::string Name() const override { return "null"; }
  int FramesRendered() const { return frames_; }

 private:
  FrameStats stats_;
  int frames_ = 0;
};

// Writes RGBA rows (top row first) as a PNG file. Returns false and logs on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace Engine::Render
