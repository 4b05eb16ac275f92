#pragma once
// The desktop's window onto the game: takes the render phase of the frame loop, collects the
// world's cameras and meshes, draws the game's particles and UI canvas over them, and presents.
// SDL input starts with it, once its window is open, and the sound device after its first frame.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Components.h"
#include "platform/render/UiDrawList.h"

namespace Engine {
class DesktopDisplay;
class PendingDisplay;
class Presentation;
}

class DesktopFrontend final : public Engine::FrameSystem {
 public:
  struct Options {
    bool hiddenWindow = false;  // screenshots on a machine without a desktop
    int width = 1280;           // screen points
    int height = 720;
  };
  // Starts opening the game's window on a worker thread; the game goes on starting meanwhile.
  static std::unique_ptr<Engine::PendingDisplay> StartOpening(const Options& options);
  // The content's fonts on the canvas and the window's size as the canvas's screen, for the frames
  // the game runs before its window is up.
  static void PrepareCanvas(const std::filesystem::path& contentDir, const Options& options,
                            Engine::Presentation& presentation);
  // The front end on the opened window (waiting for it if need be), with SDL input. Null, with
  // `error`, when no window opened. `presentation` must outlive the front end.
  static std::unique_ptr<DesktopFrontend> Open(Engine::PendingDisplay& window, Engine::Presentation& presentation,
                                               std::string& error);
  ~DesktopFrontend() override;

  // Gives the canvas and the cameras the window's size before the input reaches the canvas.
  void PollInput() override;
  void Render() override;
  void EndFrame() override;
  // Writes the next rendered frame to `path` as PNG.
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  bool ScreenshotWritten() const { return screenshotWritten_; }

 private:
  explicit DesktopFrontend(Engine::Presentation& presentation);

  std::unique_ptr<Engine::DesktopDisplay> display_;
  Engine::Presentation& presentation_;
  Engine::Render::SceneCollector collector_;
  Engine::Render::UiDrawList ui_;
  std::string renderedScene_;  // the scene the frame being drawn shows
  std::string shownScene_;     // the scene of the last frame presented
  std::optional<std::string> screenshotPath_;
  bool screenshotWritten_ = false;
  bool soundOpened_ = false;
  Engine::Subscription quit_;
  Engine::Subscription focus_;
  Engine::Subscription background_;
};
