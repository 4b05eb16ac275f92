#pragma once
// A desktop window with a current OpenGL context. Works on a real display, under Xvfb and with
// SDL's offscreen video driver (EGL), which is what the screenshot tests use.
#include <memory>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/Camera.h"

namespace Engine {

struct WindowOptions {
  std::string title = "Korvex";
  int width = 1280;   // window size in screen points, >= 1
  int height = 720;
  bool resizable = true;
  bool highDpi = true;   // ask for a drawable at the display's pixel density
  bool vsync = true;
  bool hidden = false;   // tests and screenshot runs need no visible window
  bool preferGles = false;  // try OpenGL ES 3.0 first (what a phone build gets)
};

class DesktopWindow {
 public:
  // Opens the window and makes its context current. Tries GL 3.3 core, then GLES 3.0 (or the
  // other way round with preferGles). Returns null and fills `error` when neither works.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // The function the GL renderer loads its entry points through.
  static Render::Gl::ProcLoader GlLoader();
  // Size of the GL drawable in pixels (what the renderer draws into), queried each call so a
  // resized window is picked up on the next frame.
  Render::Viewport DrawableSize() const;
  // Size in screen points; differs from DrawableSize on high-density displays.
  Render::Viewport WindowSize() const;
  float PixelScale() const;
  bool IsGles() const { return gles_; }
  std::string VideoDriver() const;

  void SetTitle(const std::string& title);
  // Shows the finished frame (swaps buffers; waits for vsync when enabled).
  void Present();

  // Moving the context to another thread: the thread that has it current lets it go, then the
  // other makes it current. A context is current on one thread at a time. False (logged) when the
  // driver refuses.
  bool ReleaseContext();
  bool MakeContextCurrent();

 private:
  DesktopWindow() = default;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool gles_ = false;
};

}  // namespace Engine
