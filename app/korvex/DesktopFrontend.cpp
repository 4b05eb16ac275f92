#include "DesktopFrontend.h"

#include "game/BattleScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Font.h"
#include "platform/window/DesktopDisplay.h"
#include "startupscreen/StartupScreen.h"

std::unique_ptr<DesktopFrontend> DesktopFrontend::Open(const Options& options, std::string& error) {
  Engine::WindowOptions window;
  window.title = "Korvex";
  window.hidden = options.hiddenWindow;
  auto display = Engine::DesktopDisplay::Open(window, &error);
  if (!display) return nullptr;
  std::unique_ptr<DesktopFrontend> frontend(new DesktopFrontend());
  frontend->display_ = std::move(display);

  std::string fontError;
  auto fonts = Engine::UI::FontLibrary::Load(options.contentDir / "Fonts.json", options.contentDir, &fontError);
  if (!fonts) FDebug::LogError("[DesktopFrontend] fonts: " + fontError);
  Engine::UI::FontLibrary::SetDefault(fonts);
  frontend->canvas_.SetFonts(fonts);
  frontend->startScreen_ = std::make_unique<Source::Scripts::Startup::StartupScreen>(frontend->canvas_);

  auto& input = Engine::InputSystem::Start(std::make_unique<Engine::SdlInput>());
  frontend->quit_ = input.QuitRequested.Subscribe([] { Engine::Application::Quit(); });
  Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Sdl);
  return frontend;
}

DesktopFrontend::~DesktopFrontend() = default;

void DesktopFrontend::Render() {
  const Engine::Render::Viewport viewport = display_->Viewport();
  Engine::Render::Camera::SetScreenSize(viewport);
  canvas_.SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
  startScreen_->Sync();

  Engine::Render::Frame frame;
  collector_.Collect(frame);
  // The scene's sky and light win over the camera's own background.
  if (const auto* look = Engine::World::Current().FindObjectOfType<Korvex::SceneLook>()) {
    frame.lighting = look->lighting;
    frame.clearColor = look->clearColor;
  }
  particles_.Update(Engine::Time::DeltaTime());
  frame.particles = &particles_;
  ui_.Clear();
  canvas_.BuildDrawList(ui_);
  frame.ui = &ui_;
  display_->Render(frame);
  if (screenshotPath_) {
    screenshotWritten_ = display_->Screenshot(*screenshotPath_);
    screenshotPath_.reset();
  }
}

void DesktopFrontend::EndFrame() { display_->Present(); }
