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
#include "platform/window/PendingDisplay.h"

std::unique_ptr<Engine::PendingDisplay> DesktopFrontend::StartOpening(const Options& options) {
  Engine::WindowOptions window;
  window.title = "Korvex";
  window.hidden = options.hiddenWindow;
  window.width = options.width;
  window.height = options.height;
  return std::make_unique<Engine::PendingDisplay>(std::move(window));
}

void DesktopFrontend::PrepareCanvas(const std::filesystem::path& contentDir, const Options& options,
                                    Engine::Presentation& presentation) {
  std::string fontError;
  auto fonts = Engine::UI::FontLibrary::Load(contentDir / "Fonts.json", contentDir, &fontError);
  if (!fonts) FDebug::LogError("[DesktopFrontend] fonts: " + fontError);
  Engine::UI::FontLibrary::SetDefault(fonts);
  presentation.Canvas().SetFonts(fonts);
  // The drawable's own size replaces this at the first frame on screen; it differs only on
  // high-density displays.
  const Engine::Render::Viewport screen{options.width, options.height};
  Engine::Render::Camera::SetScreenSize(screen);
  presentation.Canvas().SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

std::unique_ptr<DesktopFrontend> DesktopFrontend::Open(Engine::PendingDisplay& window, Engine::Presentation& presentation,
                                                      std::string& error) {
  auto display = window.Take(&error);
  if (!display) return nullptr;
  std::unique_ptr<DesktopFrontend> frontend(new DesktopFrontend(presentation));
  frontend->display_ = std::move(display);

  auto& input = Engine::InputSystem::Start(std::make_unique<Engine::SdlInput>());
  frontend->quit_ = input.QuitRequested.Subscribe([] { Engine::Application::Quit(); });
  // The window's focus and minimising reach the game as the application's focus and pause.
  frontend->focus_ = input.FocusChanged.Subscribe([](bool focused) { Engine::Application::NotifyFocus(focused); });
  frontend->background_ = input.BackgroundChanged.Subscribe([](bool background) {
    Engine::Audio::AudioSystem::Instance().SetPaused(background);
    Engine::Application::NotifyPause(background);
  });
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
  renderedScene_ = Engine::SceneManager::ActiveSceneName();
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
  // The sound device opens once the first frame is on screen: finding the system's sound server
  // would otherwise hold back the first picture, while the game's music fades in anyway.
  if (!soundOpened_) {
    Engine::Audio::AudioSystem::Instance().UseBackend(Engine::Audio::Backend::Sdl);
    soundOpened_ = true;
  }
  // The log's time stamp of this line is when a scene first reached the screen: the start-up
  // benchmark reads the menu's from it. The scene is the one the frame was drawn from: a scene
  // loaded at the end of a frame shows from the next.
  if (renderedScene_ != shownScene_) {
    shownScene_ = renderedScene_;
    FDebug::Log("[DesktopFrontend] {0} on screen", shownScene_);
  }
}
