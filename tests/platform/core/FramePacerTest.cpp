// The main loop's pacing, on a fake clock: how long it sleeps and what frame times it reports.
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FramePacer.h"

namespace {

using Engine::FramePacer;
using namespace std::chrono_literals;

// A clock that moves only when the pacer sleeps or a frame "works".
struct FakeTime {
  FramePacer::Clock::time_point now{};
  std::vector<FramePacer::Clock::duration> sleeps;

  FramePacer::TimeSource Source() {
    return {[this] { return now; },
            [this](FramePacer::Clock::time_point until) {
              sleeps.push_back(until - now);
              now = until;
            }};
  }
  void Work(FramePacer::Clock::duration d) { now += d; }
};

constexpr auto kPeriod = 10ms;  // 100 frames per second

TEST(FramePacerTest, QuickFramesSleepTheRestOfThePeriodAndReportThePeriod) {
  FakeTime time;
  FramePacer pacer(100.0, time.Source());
  EXPECT_FLOAT_EQ(pacer.WaitForNextFrame(), 0.01f);
  for (int frame = 0; frame < 5; ++frame) {
    time.Work(3ms);
    EXPECT_NEAR(pacer.WaitForNextFrame(), 0.01f, 1e-6f);
  }
  ASSERT_EQ(time.sleeps.size(), 5u);
  for (auto sleep : time.sleeps) EXPECT_EQ(sleep, kPeriod - 3ms);
}

TEST(FramePacerTest, SlightlyLateFrameKeepsTheScheduleButAStallStartsANewOne) {
  FakeTime time;
  FramePacer pacer(100.0, time.Source());
  pacer.WaitForNextFrame();
  time.Work(14ms);  // 4 ms late: no sleep, and the next frame is due on the old grid
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.014f, 1e-6f);
  EXPECT_TRUE(time.sleeps.empty());
  time.Work(1ms);
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.006f, 1e-6f);
  ASSERT_EQ(time.sleeps.size(), 1u);
  EXPECT_EQ(time.sleeps[0], 5ms);

  time.Work(250ms);  // a stall: no burst of frames afterwards, each one waits its whole period
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.250f, 1e-6f);
  for (int frame = 0; frame < 3; ++frame) {
    time.Work(1ms);
    pacer.WaitForNextFrame();
    EXPECT_EQ(time.sleeps.back(), kPeriod - 1ms) << "frame " << frame << " after the stall";
  }
}

TEST(FramePacerTest, WithoutACapItNeverSleepsAndReportsTheRealFrameTime) {
  FakeTime time;
  FramePacer pacer(0.0, time.Source());
  EXPECT_NEAR(pacer.WaitForNextFrame(), 1.0f / 60.0f, 1e-6f);
  time.Work(2ms);
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.002f, 1e-6f);
  time.Work(40ms);
  EXPECT_NEAR(pacer.WaitForNextFrame(), 0.040f, 1e-6f);
  EXPECT_TRUE(time.sleeps.empty());
}

}  // namespace
