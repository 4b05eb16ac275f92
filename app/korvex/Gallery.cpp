/*
 * Drives the running game through each menu window in each chosen language and counts what goes
 * wrong along the way. RunGallery sets the language, has a window presented, steps the app until
 * it settles, asks the frontend for a picture and then passes the window to ReportLayoutFaults.
 * Game time moves only through Step, so the order of calls decides what a picture shows. A problem
 * with one window does not stop the run: problems add up in one count, and that decides the exit
 * code.
 */
#include "Gallery.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "localization/LocalizationController.h"
#include "mainmenu/WindowGallery.h"
#include "menus/LayoutCheck.h"
#include "menus/WindowManager.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Font.h"

namespace {

using Source::Scripts::UI::WindowGallery;
using Source::Scripts::UI::WindowManager;
using Tavrin::Localization::LocalizationController;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames a window gets to settle (layout, fitted texts, pulses) before it is drawn.
constexpr int kSettleFrames = 3;

void Step(Korvex::GameApp& app, int frames) {
  for (int i = 0; i < frames; ++i) app.Step(kFrameSeconds);
}

// Layout faults of the window on screen and of any pop-up over it; each is reported.
int ReportLayoutFaults(Korvex::GameApp& app, const std::string& language, Source::Scripts::UI::BaseWindow& window) {
  Engine::UI::Canvas& canvas = app.Presentation().Canvas();
  Engine::UI::FontLibrary* fonts = canvas.Fonts();
  if (!fonts) return 0;
  Engine::UI::Node& popups = app.Presentation().Layer(Engine::UiLayer::Popups);
  // The window comes first, then each direct child of the pop-up layer, so a pop-up's faults are
  // printed under the name of the window it lies over.
  std::vector<Engine::UI::Node*> checked{&window.Root()};
  for (std::size_t i = 0; i < popups.ChildCount(); ++i) checked.push_back(&popups.Child(i));
  const Engine::UI::Rect screen = popups.WorldRect();
  int count = 0;
  for (Engine::UI::Node* root : checked) {
    for (const auto& fault : Source::Scripts::UI::FindLayoutFaults(*root, screen, *fonts, canvas.Scale())) {
      std::fprintf(stderr, "gallery: %s %.*s: %s\n", language.c_str(), static_cast<int>(window.Name().size()),
                   window.Name().data(), Source::Scripts::UI::Describe(fault).c_str());
      ++count;
    }
  }
  return count;
}

}  // namespace

int RunGallery(Korvex::GameApp& app, DesktopFrontend& frontend, const std::filesystem::path& folder,
               const std::string& language) {
  const auto& known = LocalizationController::KnownLanguages();
  // An empty language means all of them and skips this test; an unknown name ends with 2, the code
  // for a wrong command line, before a frame is stepped.
  if (!language.empty() && std::find(known.begin(), known.end(), language) == known.end()) {
    std::fprintf(stderr, "korvex: no language named '%s' for --lang\n", language.c_str());
    return 2;
  }
  Step(app, kSettleFrames);
  WindowManager* manager = WindowManager::Instance();
  if (!manager) {
    std::fprintf(stderr, "korvex: the gallery found no menu\n");
    return 1;
  }
  WindowGallery::PrepareSamplePlayer();
  const std::vector<std::string> languages = language.empty() ? known : std::vector<std::string>{language};
  int failures = 0;
  for (const std::string& current : languages) {
    LocalizationController::Language().SetValue(current);
    const std::filesystem::path target = language.empty() ? folder / current : folder;
    std::error_code error;
    std::filesystem::create_directories(target, error);
    for (Source::Scripts::UI::BaseWindow* window : manager->Windows()) {
      if (!WindowGallery::Present(*manager, *window)) {
        std::fprintf(stderr, "gallery: %s %.*s could not be shown\n", current.c_str(), static_cast<int>(window->Name().size()),
                     window->Name().data());
        ++failures;
        continue;
      }
      Step(app, kSettleFrames);
      const std::filesystem::path picture = target / (std::string(window->Name()) + ".png");
      // The request must come before the step: the picture is taken during that one frame, and
      // only afterwards can its result be asked.
      frontend.RequestScreenshot(picture.string());
      Step(app, 1);
      if (!frontend.ScreenshotWritten()) {
        std::fprintf(stderr, "gallery: %s could not be written\n", picture.c_str());
        ++failures;
      }
      // The layout is checked even when the picture failed, so one window can add several
      // problems: a failed picture and two faults add 3.
      failures += ReportLayoutFaults(app, current, *window);
    }
  }
  std::fprintf(stderr, "gallery: %zu windows in %zu languages, %d problems\n", manager->Windows().size(), languages.size(),
               failures);
  return failures == 0 ? 0 : 1;
}
