// A display opened on a worker thread must draw on the thread that takes it: the context has to be
// let go by the worker and made current by the taker, or every GL call after the hand-over fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScreenshotFixture.h"
#include "platform/window/PendingDisplay.h"

namespace Testing {
namespace {

Engine::WindowOptions HiddenWindow() {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::WindowOptions options;
  options.width = 160;
  options.height = 120;
  options.hidden = true;
  options.vsync = false;
  options.highDpi = false;
  return options;
}

TEST(PendingDisplayTest, TheTakingThreadDrawsWithTheProgramsBuiltOnTheWorker) {
  Engine::PendingDisplay pending(HiddenWindow());
  std::string error;
  std::unique_ptr<Engine::DesktopDisplay> display = pending.Take(&error);
  ASSERT_NE(display, nullptr) << error;
  EXPECT_TRUE(pending.Ready());
  const Rgba centre = CentreOfAGreenBox(*display);
  EXPECT_TRUE(Near(centre, 0, 255, 0, 20)) << centre.r << "," << centre.g << "," << centre.b;
}

TEST(PendingDisplayTest, IsTakenOnceAndClosedWhenNeverTaken) {
  {
    Engine::PendingDisplay untaken(HiddenWindow());
  }  // waits for the worker and closes the window on this thread
  Engine::PendingDisplay pending(HiddenWindow());
  ASSERT_NE(pending.Take(), nullptr);
  std::string error;
  EXPECT_EQ(pending.Take(&error), nullptr);
  EXPECT_EQ(error, "the display was taken already");
}

}  // namespace
}  // namespace Testing
