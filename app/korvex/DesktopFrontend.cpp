#include "DesktopFrontend.h"

#include "game/BattleScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Camera.h"
#include "platform/ui/Font.h"
#include "platform/window/DesktopDisplay.h"

std::unique_ptr<DesktopFrontend> DesktopFrontend::Open(const Options& options, Engine::Presentation& presentation,
                                                      std::string& error) {
  Engine::WindowOptions window;
  window.title = "Korvex";
  window.hidden = options.hiddenWindow;
  window.width = options.width;
  window.height = options.height;
  auto display = Engine::DesktopDisplay::Open(window, &error);
  if (!display) return nullptr;
  std::unique_ptr<DesktopFrontend> frontend(new DesktopFrontend(presentation));
  frontend->display_ = std::move(display);

  std::string fontError;
  auto fonts = Engine::UI::FontLibrary::Load(options.contentDir / "Fonts.json", options.contentDir, &fontError);
  if (!fonts) FDebug::LogError("[DesktopFrontend] fonts: " + fontError);
  Engine::UI::FontLibrary::SetDefault(fonts);
  presentation.Canvas().SetFonts(fonts);

  auto& input = Engine::InputSystem::Start(std::make_unique<Engine::SdlInput>());
  frontend->quit_ = input.QuitRequested.Subscribe([] { Engine::Application::Quit(); });
  // The window's focus and minimising reach the game as the application's focus and pause.
  frontend->focus_ = input.FocusChanged.Subscribe([](bool focused) { Engine::Application::NotifyFocus(focused); });
  frontend->background_ = input.BackgroundChanged.Subscribe([](bool background) {
    Engine::Audio::AudioSystem::Instance().SetPaused(background);
    Engine::Application::NotifyPause(background);
  });
  Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Sdl);
  return frontend;
}

DesktopFrontend::DesktopFrontend(Engine::Presentation& presentation) : presentation_(presentation) {}

DesktopFrontend::~DesktopFrontend() = default;

void DesktopFrontend::PollInput() {
  const Engine::Render::Viewport viewport = display_->Viewport();
  Engine::Render::Camera::SetScreenSize(viewport);
  presentation_.Canvas().SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
}

void DesktopFrontend::Render() {
  Engine::Render::Frame frame;
  collector_.Collect(frame);
  // The scene's sky and light win over the camera's own background.
  if (const auto* look = Engine::World::Current().FindObjectOfType<Korvex::SceneLook>()) {
    frame.lighting = look->lighting;
    frame.clearColor = look->clearColor;
  }
  // The presentation has advanced the particles and laid the canvas out earlier in this phase.
  frame.particles = &presentation_.Particles();
  ui_.Clear();
  presentation_.Canvas().Draw(ui_);
  frame.ui = &ui_;
  display_->Render(frame);
  if (screenshotPath_) {
    screenshotWritten_ = display_->Screenshot(*screenshotPath_);
    screenshotPath_.reset();
  }
}

void DesktopFrontend::EndFrame() {
  display_->Present();
  // The log's time stamp of this line is when a scene first reached the screen: the start-up
  // benchmark reads the menu's from it.
  const std::string& scene = Engine::SceneManager::ActiveSceneName();
  if (scene != shownScene_) {
    shownScene_ = scene;
    FDebug::Log("[DesktopFrontend] {0} on screen", scene);
  }
}
