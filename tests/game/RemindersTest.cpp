// The daily reminders in the whole game: what a desktop run leaves scheduled in its data folder as
// it goes to the background, comes back and quits.
#include <gtest/gtest.h>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "platform/core/Device.h"
#include "platform/notifications/FileNotificationCenter.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

std::size_t ScheduledIn(const Testing::TempDir& data) {
  std::string error;
  const auto scheduled = Engine::Notifications::FileNotificationCenter::Read(data.Path(), &error);
  EXPECT_TRUE(scheduled) << error;
  return scheduled ? scheduled->size() : 0;
}

TEST(RemindersTest, BackgroundSchedulesThePairReturningRemovesItQuittingSchedulesItAgain) {
  Testing::TempDir data;
  GameApp app(TestLaunchSettings(data.Path(), 3));
  app.Boot();
  for (int i = 0; i < 240; ++i) app.Step(1.0f / 60.0f);  // through the start-up steps
  EXPECT_EQ(ScheduledIn(data), 0u);
  Engine::Application::NotifyPause(true);
  EXPECT_EQ(ScheduledIn(data), 2u);
  Engine::Application::NotifyPause(false);
  EXPECT_EQ(ScheduledIn(data), 0u);
  app.Shutdown();
  EXPECT_EQ(ScheduledIn(data), 2u);
}

}  // namespace
}  // namespace Korvex
