#pragma once
// The desktop's window onto the game: takes the render phase of the frame loop, collects the
// world's cameras and meshes, draws the UI canvas over them, and presents. Input and sound are
// started with it, on SDL.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Components.h"
#include "platform/render/Particles.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"

namespace Engine {
class DesktopDisplay;
}
namespace Source::Scripts::Startup {
class StartupScreen;
}
class MapPicker;

class DesktopFrontend final : public Engine::FrameSystem {
 public:
  struct Options {
    std::filesystem::path contentDir;
    bool hiddenWindow = false;  // screenshots on a machine without a desktop
  };
  // Null, with `error`, when no window can be opened.
  static std::unique_ptr<DesktopFrontend> Open(const Options& options, std::string& error);
  ~DesktopFrontend() override;

  // Hands the frame's mouse, touch and wheel input to the UI canvas.
  void PollInput() override;
  void Render() override;
  void EndFrame() override;
  // Writes the next rendered frame to `path` as PNG.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  bool ScreenshotWritten() const { return screenshotWritten_; }

 private:
  DesktopFrontend() = default;

  std::unique_ptr<Engine::DesktopDisplay> display_;
  Engine::UI::Canvas canvas_;
  std::unique_ptr<Source::Scripts::Startup::StartupScreen> startScreen_;
  std::unique_ptr<MapPicker> mapPicker_;
  Engine::Render::SceneCollector collector_;
  Engine::Render::ParticleSystem particles_;
  Engine::Render::UiDrawList ui_;
  glm::vec2 lastMouse_{0.0f};
  std::optional<std::string> screenshotPath_;
  bool screenshotWritten_ = false;
  Engine::Subscription quit_;
  Engine::Subscription focus_;
  Engine::Subscription background_;
};
