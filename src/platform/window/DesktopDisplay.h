#pragma once
// What the desktop game needs to show frames: the window, the GL renderer on its context, and a
// screenshot of the last frame. The app creates one, and each frame calls Render then Present.
#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/window/DesktopWindow.h"

namespace Engine {

class DesktopDisplay {
 public:
  // Null (with `error` filled) when the window, the context or the shaders cannot be made.
  static std::unique_ptr<DesktopDisplay> Open(const WindowOptions& options, std::string* error = nullptr);

  DesktopWindow& Window() { return *window_; }
  Render::GlRenderer& Renderer() { return *renderer_; }
  Render::Viewport Viewport() const { return window_->DrawableSize(); }

  // Draws the frame into the back buffer at the current drawable size.
  void Render(const Render::Frame& frame);
  void Present() { window_->Present(); }
  // Writes the last rendered frame (call before Present) as PNG. False on failure, logged.
  bool Screenshot(const std::string& path);

 private:
  DesktopDisplay() = default;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Render::GlRenderer> renderer_;
  Render::Viewport lastViewport_;
};

}  // namespace Engine
