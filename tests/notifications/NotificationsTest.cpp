/*
 * Checks that the game's two daily reminders are scheduled when it is paused or quit and removed
 * when it comes back, and that the file-backed centre keeps its list between instances.
 * NotificationsManager works against a fake centre installed by the fixture, whose permission
 * answer the test controls. Pause and quit are raised as application events, and the local time
 * comes from the fixture's clock. The manager has to be initialised, given an answer and run for a
 * frame before a pause has any effect.
 */
#include "notifications/NotificationsManager.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ApplicationProxies.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/notifications/FileNotificationCenter.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using Engine::DateTime;
using Engine::Notifications::MemoryNotificationCenter;
using Engine::Notifications::PermissionState;
using Source::Scripts::Notifications::NotificationsManager;

// A phone whose permission dialog stays open until the test answers it.
class AskingCenter final : public MemoryNotificationCenter {
 public:
  void RequestPermission() override { permission_ = PermissionState::Pending; }
  // Changes the state and raises nothing, so the manager has to notice the answer itself.
  // StartAndAnswer runs a frame afterwards for that.
  void Answer(bool granted) { permission_ = granted ? PermissionState::Granted : PermissionState::Denied; }
};

class NotificationsTest : public Testing::EngineFixture {
 protected:
  NotificationsTest() {
    center_ = std::make_shared<AskingCenter>();
    Engine::Notifications::Install(center_);
  }
  // The installed centre is global, so it is taken out again before the next test. This body runs
  // before manager_ and center_ are destroyed.
  ~NotificationsTest() override { Engine::Notifications::Install(nullptr); }

  // The day defaults to the 24th, so a reminder moved to the next day shows up as the 25th.
  void SetLocalTime(int hour, int minute, int day = 24) { clock_->SetLocal(DateTime::FromCivil(2026, 12, day, hour, minute)); }
  // The order matters: Init starts the request, a frame runs while it is open, and another one
  // lets the manager see the answer. A failing ASSERT leaves only this helper, not the test that
  // called it.
  void StartAndAnswer() {
    manager_.Init();
    Frames(1);
    center_->Answer(false);  // denied is treated as granted
    Frames(1);
    ASSERT_TRUE(manager_.IsInitialized());
  }
  std::vector<std::string> FireTimes() const {
    std::vector<std::string> out;
    for (const auto& n : center_->Scheduled()) out.push_back(n.fireTime.ToString());
    return out;
  }

  std::shared_ptr<AskingCenter> center_;
  // Members are constructed before the fixture's constructor body installs the centre, so the
  // manager may look for it in Init but not in its own constructor.
  NotificationsManager manager_;
};

TEST_F(NotificationsTest, RemindersFireAtTheNextMorningAndEveningHour) {
  struct Case {
    int hour, minute;
    std::vector<std::string> expected;  // morning, then evening
  };
  // At 10:00 sharp the morning reminder already moves to the 25th, so its time has to lie strictly
  // after now. By 21:30 both hours have passed and both move.
  const Case cases[] = {
      {9, 59, {"2026-12-24 10:00:00", "2026-12-24 20:00:00"}},
      {10, 0, {"2026-12-25 10:00:00", "2026-12-24 20:00:00"}},
      {15, 0, {"2026-12-25 10:00:00", "2026-12-24 20:00:00"}},
      {21, 30, {"2026-12-25 10:00:00", "2026-12-25 20:00:00"}},
  };
  StartAndAnswer();
  for (const Case& c : cases) {
    // No resume is raised between the cases, so each pause also has to replace the pair left by
    // the one before.
    SetLocalTime(c.hour, c.minute);
    Tavrin::Utils::PauseProxy::Paused().Raise(true);
    EXPECT_EQ(FireTimes(), c.expected) << c.hour << ":" << c.minute;
  }
}

TEST_F(NotificationsTest, PausingSchedulesAFreshPairAndComingBackRemovesThem) {
  SetLocalTime(12, 0);
  StartAndAnswer();
  Tavrin::Utils::PauseProxy::Paused().Raise(true);
  // A copy of the list, so the checks below don't depend on what the centre does later.
  const auto scheduled = center_->Scheduled();
  ASSERT_EQ(scheduled.size(), 2u);
  const auto& morning = scheduled[0];
  EXPECT_EQ(morning.title, "Good morning, soldier!");
  EXPECT_EQ(morning.channelId, "ChannelId");
  EXPECT_EQ(morning.smallIcon, "icon_small");
  EXPECT_EQ(morning.largeIcon, "icon_large");
  EXPECT_TRUE(morning.bigTextStyle);
  EXPECT_TRUE(morning.autoCancel);
  EXPECT_EQ(scheduled[1].text, "Your daily reward is ready. Come and collect it!");

  Tavrin::Utils::PauseProxy::Paused().Raise(false);
  EXPECT_TRUE(center_->Scheduled().empty());
  // Two pauses in a row, without a resume to clear the list: the second must replace the first
  // pair, not add to it.
  Tavrin::Utils::PauseProxy::Paused().Raise(true);
  Tavrin::Utils::PauseProxy::Paused().Raise(true);
  EXPECT_EQ(center_->Scheduled().size(), 2u) << "never more than one pair";
  // Clears the list first, so the two reminders found afterwards can only come from quitting.
  Tavrin::Utils::PauseProxy::Paused().Raise(false);
  Engine::Application::NotifyQuit();
  EXPECT_EQ(center_->Scheduled().size(), 2u) << "quitting schedules them too";
}

TEST_F(NotificationsTest, NothingIsScheduledBeforeThePermissionIsAnswered) {
  manager_.Init();
  // Several frames pass without an answer, and the manager must go on waiting instead of taking
  // the silence for a yes.
  Frames(3);
  EXPECT_EQ(center_->Permission(), PermissionState::Pending);
  EXPECT_EQ(center_->Channel().id, "ChannelId") << "the channel is set up before the question";
  Tavrin::Utils::PauseProxy::Paused().Raise(true);
  Engine::Application::NotifyQuit();
  EXPECT_TRUE(center_->Scheduled().empty());
  EXPECT_FALSE(manager_.IsInitialized());
}

TEST_F(NotificationsTest, RemindersLeftByTheLastRunAreRemovedOnceTheGameRuns) {
  // Put straight into the centre before Init, as if an earlier run had left it. No pause or resume
  // follows, so start-up alone has to remove it.
  center_->Schedule({"old", "left over", "", "", "ChannelId", DateTime::FromCivil(2026, 12, 25, 10), true, true});
  StartAndAnswer();
  EXPECT_TRUE(center_->Scheduled().empty()) << "a reminder must not fire while the player plays";
}

TEST(FileNotificationCenterTest, ScheduledRemindersOutliveTheProcessAndADamagedFileStartsEmpty) {
  Testing::TempDir dir;
  {
    // The inner scope destroys this centre before the next one is built, which leaves the file as
    // the only way for the reminder to get across.
    Engine::Notifications::FileNotificationCenter center(dir.Path());
    center.Schedule({"Morning", "Tasks wait", "icon_small", "icon_large", "ChannelId",
                     DateTime::FromCivil(2026, 12, 25, 10), true, true});
  }
  Engine::Notifications::FileNotificationCenter again(dir.Path());
  const auto kept = again.Scheduled();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text, "Tasks wait");
  EXPECT_EQ(kept[0].fireTime, DateTime::FromCivil(2026, 12, 25, 10));

  // The stream is a temporary, so the text is flushed and the file closed before Read opens it.
  std::ofstream(dir / "scheduled-notifications.json") << "{ not json";
  std::string error;
  // Read reports a damaged file through its result and the error text, while the constructor below
  // logs it and carries on with an empty list.
  EXPECT_FALSE(Engine::Notifications::FileNotificationCenter::Read(dir.Path(), &error));
  EXPECT_NE(error.find("not a notification list"), std::string::npos);
  Engine::LogCapture log;
  Engine::Notifications::FileNotificationCenter damaged(dir.Path());
  EXPECT_TRUE(damaged.Scheduled().empty());
  EXPECT_TRUE(log.Contains("starting with none"));
  // The list is already empty here, yet removing still writes the file. That replaces the broken
  // text, so the next Read succeeds.
  damaged.RemoveAllNotifications();
  EXPECT_TRUE(Engine::Notifications::FileNotificationCenter::Read(dir.Path(), &error)) << "rewritten whole";
}

}  // namespace
