/*
 * Wraps an SDL window and its OpenGL context. Open starts SDL's video subsystem, tries the
 * preferred kind of context and then the other, and sets the swap interval; the destructor undoes
 * this in reverse. The remaining methods pass the stored handles to SDL and expect a window that
 * Open returned.
 */
#include "platform/window/DesktopWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Engine {

namespace {
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// SDL reads these attributes when it creates the window and context, so they must be set before
// each attempt. The reset clears what the previous attempt asked for.
void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string* error) {
  // Reads SDL_GetError, so it belongs directly after the call that failed.
  auto fail = [&](const std::string& what) -> std::unique_ptr<DesktopWindow> {
    const std::string message = what + ": " + SDL_GetError();
    Log::Error("[DesktopWindow::Open] " + message);
    if (error) *error = message;
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
  std::unique_ptr<DesktopWindow> self(new DesktopWindow());
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // With preferGles set this tries ES 3.0 and then core 3.3, otherwise the reverse. A window whose
  // context fails is destroyed, because its pixel format was chosen for that attempt.
  for (bool gles : {options.preferGles, !options.preferGles}) {
    RequestContext(gles);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window) continue;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      continue;
    }
    self->window_ = window;
    self->context_ = context;
    self->gles_ = gles;
    break;
  }
  if (!self->window_) {
    // `self` has no window at this point, so its destructor will not balance SDL_InitSubSystem; it
    // is done here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no OpenGL 3.3 core or OpenGL ES 3.0 context");
  }
  if (options.vsync) {
    // Adaptive vsync where offered, else plain; some drivers (offscreen) support neither.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  Log::Info(std::string("[DesktopWindow::Open] ") + (self->gles_ ? "GLES 3.0" : "GL 3.3 core") + " context on " +
            self->VideoDriver());
  return self;
}

DesktopWindow::~DesktopWindow() {
  // The context goes before its window, and the video subsystem last. A non-null window_ marks
  // that the subsystem is still to be released.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(AsWindow(window_));
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Render::Gl::ProcLoader DesktopWindow::GlLoader() { return &SDL_GL_GetProcAddress; }

// Size in pixels, at least 1 by 1, so callers can divide by it. On a high-DPI screen it can exceed
// WindowSize.
Render::Viewport DesktopWindow::DrawableSize() const {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

Render::Viewport DesktopWindow::WindowSize() const {
  int w = 1, h = 1;
  SDL_GetWindowSize(AsWindow(window_), &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

// A drawable width of 2560 over a window width of 1280 gives 2.0. WindowSize returns at least 1,
// so the division is defined.
float DesktopWindow::PixelScale() const {
  return static_cast<float>(DrawableSize().width) / static_cast<float>(WindowSize().width);
}

std::string DesktopWindow::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "none";
}

void DesktopWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(AsWindow(window_), title.c_str()); }

void DesktopWindow::Present() { SDL_GL_SwapWindow(AsWindow(window_)); }

// A context can be current on only one thread at a time. The thread that has it must call this
// before another calls MakeContextCurrent.
bool DesktopWindow::ReleaseContext() {
  if (SDL_GL_MakeCurrent(AsWindow(window_), nullptr) == 0) return true;
  Log::Error(std::string("[DesktopWindow::ReleaseContext] ") + SDL_GetError());
  return false;
}

bool DesktopWindow::MakeContextCurrent() {
  if (SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_)) == 0) return true;
  Log::Error(std::string("[DesktopWindow::MakeContextCurrent] ") + SDL_GetError());
  return false;
}

}  // namespace Engine
