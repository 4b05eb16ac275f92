/*
 * Opens the window, builds the renderer on its GL context, and remembers the size of the last
 * drawn frame so that a screenshot reads back the same area.
 */
#include "platform/window/DesktopDisplay.h"

#include "platform/core/Log.h"

namespace Engine {

std::unique_ptr<DesktopDisplay> DesktopDisplay::Open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<DesktopDisplay> self(new DesktopDisplay());
  self->window_ = DesktopWindow::Open(options, error);
  if (!self->window_) return nullptr;
  // The window comes first because the renderer needs its current GL context. Members are
  // destroyed in reverse order, so the renderer goes while the context still exists.
  self->renderer_ = std::make_unique<Render::GlRenderer>(DesktopWindow::GlLoader());
  if (!self->renderer_->Ok()) {
    if (error) *error = self->renderer_->Error();
    return nullptr;
  }
  Log::Info("[DesktopDisplay::Open] " + self->renderer_->ContextDescription());
  return self;
}

void DesktopDisplay::Render(const Render::Frame& frame) {
  lastViewport_ = window_->DrawableSize();
  renderer_->Render(frame, lastViewport_);
}

bool DesktopDisplay::Screenshot(const std::string& path) {
  std::vector<std::uint8_t> pixels;
  // Uses the size Render stored, even if the window has been resized since.
  if (!renderer_->ReadPixels(lastViewport_, pixels)) {
    Log::Error("[DesktopDisplay::Screenshot] nothing to read for " + path);
    return false;
  }
  return Render::WritePng(path, lastViewport_.width, lastViewport_.height, pixels);
}

}  // namespace Engine
