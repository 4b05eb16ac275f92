#include "DesktopFrontend.h"

#include "MapPicker.h"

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
  frontend->mapPicker_ = std::make_unique<MapPicker>(frontend->canvas_);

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

DesktopFrontend::~DesktopFrontend() = default;

void DesktopFrontend::PollInput() {
  using Engine::Input;
  using Engine::UI::PointerPhase;
  const float height = static_cast<float>(display_->Viewport().height);
  // Input reports pixels from the bottom-left, the canvas from the top-left.
  auto toCanvas = [height](Engine::Vector2 p) { return glm::vec2(p.x, height - p.y); };
  const glm::vec2 mouse = toCanvas(Input::MousePosition());
  if (Input::GetMouseButtonDown(0)) canvas_.HandlePointer({-1, PointerPhase::Down, mouse});
  else if (Input::GetMouseButton(0) && mouse != lastMouse_) canvas_.HandlePointer({-1, PointerPhase::Move, mouse});
  if (Input::GetMouseButtonUp(0)) canvas_.HandlePointer({-1, PointerPhase::Up, mouse});
  lastMouse_ = mouse;
  if (const float wheel = Input::MouseScrollDelta().y; wheel != 0.0f) canvas_.HandleScroll(mouse, wheel);
  for (int i = 0; i < Input::TouchCount(); ++i) {
    const Engine::Touch& touch = Input::GetTouch(i);
    const glm::vec2 at = toCanvas(touch.position);
    switch (touch.phase) {
      case Engine::TouchPhase::Began: canvas_.HandlePointer({touch.fingerId, PointerPhase::Down, at}); break;
      case Engine::TouchPhase::Moved: canvas_.HandlePointer({touch.fingerId, PointerPhase::Move, at}); break;
      case Engine::TouchPhase::Ended: canvas_.HandlePointer({touch.fingerId, PointerPhase::Up, at}); break;
      case Engine::TouchPhase::Canceled: canvas_.HandlePointer({touch.fingerId, PointerPhase::Cancel, at}); break;
      case Engine::TouchPhase::Stationary: break;
    }
  }
}

void DesktopFrontend::Render() {
  const Engine::Render::Viewport viewport = display_->Viewport();
  Engine::Render::Camera::SetScreenSize(viewport);
  canvas_.SetScreenSize({static_cast<float>(viewport.width), static_cast<float>(viewport.height)});
  startScreen_->Sync();
  mapPicker_->Sync();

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
