/*
 * Drives coroutine routines through the engine fixture frame by frame, and checks when each kind
 * of wait resumes and what ends a routine early. The coroutines report how far they got through
 * pointers to logs, counters and flags that the tests own, so those values must stay valid for as
 * long as a routine can still be resumed. A test starts a routine on a host component, which runs
 * its body up to the first wait, then moves time on with Frames or Seconds and looks at what was
 * recorded.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

class Host : public Component {};

class RoutineTest : public Testing::EngineFixture {
 protected:
  Host& host_ = GameObject::Create("host").AddComponent<Host>();
  std::vector<std::string> log_;
};

Routine Steps(std::vector<std::string>* log) {
  log->push_back("begin");
  co_await NextFrame{};
  log->push_back("frame");
  co_await WaitSeconds{1.0f};
  log->push_back("second");
}

TEST_F(RoutineTest, StartsSynchronouslyAndResumesPerWait) {
  RoutineHandle h = host_.StartRoutine(Steps(&log_));
  // The body has already run to its first co_await inside StartRoutine, before any frame has
  // passed.
  EXPECT_EQ(log_, std::vector<std::string>{"begin"});
  EXPECT_TRUE(h.IsRunning());
  Frames(1, 0.1f);
  EXPECT_EQ(log_, (std::vector<std::string>{"begin", "frame"}));
  Seconds(0.85f, 0.1f);  // game time 1.0: the wait started at 0.1 ends at 1.1
  EXPECT_EQ(log_.size(), 2u);
  // Game time goes from 1.0 to about 1.2, past the 1.1 at which the wait ends.
  Seconds(0.2f, 0.1f);
  EXPECT_EQ(log_.back(), "second");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(world_->RunningRoutineCount(), 0u);
}

Routine Child(std::vector<std::string>* log, int n) {
  log->push_back("child" + std::to_string(n) + " start");
  co_await NextFrame{};
  log->push_back("child" + std::to_string(n) + " end");
}

// Awaiting a routine runs it as part of this one: the line after the co_await is reached only when
// the child has ended.
Routine Parent(std::vector<std::string>* log) {
  co_await Child(log, 1);
  log->push_back("between");
  co_await Child(log, 2);
  log->push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  host_.StartRoutine(Parent(&log_));
  EXPECT_EQ(log_, std::vector<std::string>{"child1 start"});
  Frames(1);
  // One frame is enough for all of this: the end of the first child carries straight on into the
  // parent, which starts the second child and runs it to its own wait.
  EXPECT_EQ(log_, (std::vector<std::string>{"child1 start", "child1 end", "between", "child2 start"}));
  Frames(1);
  EXPECT_EQ(log_.back(), "parent end");
}

// The flag is set only after the wait, so false means the routine is still waiting.
Routine Mark(bool* done, bool real, float seconds) {
  if (real) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  *done = true;
}

TEST_F(RoutineTest, GameTimeStopsWithTimeScaleButRealTimeDoesNot) {
  bool gameDone = false, realDone = false;
  Time::SetTimeScale(0.0f);
  host_.StartRoutine(Mark(&gameDone, false, 2.0f));
  host_.StartRoutine(Mark(&realDone, true, 2.0f));
  // With the time scale at 0 the real clock passes 2.0 while the game clock stands still.
  Seconds(2.5f, 0.1f);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  Time::SetTimeScale(1.0f);
  // The game-time wait has made no progress so far and still needs its whole 2.0 seconds; the
  // extra 0.1 leaves one step of margin.
  Seconds(2.1f, 0.1f);
  EXPECT_TRUE(gameDone);
}

// Counts once when started and once per frame after that, so n frames give n + 1. It has no end of
// its own and runs until something stops it.
Routine Forever(int* ticks) {
  while (true) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, StopsWhenHostIsDeactivatedOrDestroyedButNotWhenDisabled) {
  int a = 0, b = 0;
  auto& other = GameObject::Create("other").AddComponent<Host>();
  RoutineHandle ha = host_.StartRoutine(Forever(&a));
  RoutineHandle hb = other.StartRoutine(Forever(&b));
  host_.SetEnabled(false);
  Frames(2);
  // One count from the start and two from the frames.
  EXPECT_EQ(a, 3) << "disabling the component keeps its routines";
  host_.gameObject().SetActive(false);
  // Deactivation stops routines at once, so a stays at 3. Destruction takes effect later: b stands
  // at 3 here and gets one more count in the first of the next three frames.
  Destroy(other.gameObject());
  Frames(3);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_FALSE(hb.IsRunning());
  EXPECT_EQ(b, 4) << "a destroyed host's routine still runs in the frame of the Destroy call";
}

Routine OneFrame() { co_await NextFrame{}; }

TEST_F(RoutineTest, StoppingAHostStopsItsOwnRoutinesAfterManyHaveEnded) {
  int kept = 0, other = 0;
  RoutineHandle first = host_.StartRoutine(Forever(&kept));
  auto& neighbour = GameObject::Create("neighbour").AddComponent<Host>();
  RoutineHandle theirs = neighbour.StartRoutine(Forever(&other));
  for (int round = 0; round < 20; ++round) {  // ended routines come and go around the live ones
    for (int i = 0; i < 10; ++i) host_.StartRoutine(OneFrame());
    Frames(2);
  }
  RoutineHandle last = host_.StartRoutine(Forever(&kept));
  // By now 200 short routines have ended between the start of first and the start of last, so the
  // host must still find both among its own and leave the neighbour's alone.
  host_.StopAllRoutines();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(last.IsRunning());
  EXPECT_TRUE(theirs.IsRunning()) << "another host's routine goes on";
  EXPECT_EQ(world_->RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, StartOnInactiveHostIsRefused) {
  int ticks = 0;
  host_.gameObject().SetActive(false);
  LogCapture log;
  // Forever counts before its first wait, so ticks staying at 0 shows that calling the coroutine
  // function runs nothing; only an accepted StartRoutine begins the body.
  RoutineHandle h = host_.StartRoutine(Forever(&ticks));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(log.Contains("inactive object"));
}

Routine SelfStopping(Host* host, int* after) {
  host->StopAllRoutines();  // takes effect at the next wait
  // Still runs, because the body goes on until it next suspends; the increment after the wait must
  // not, which leaves the count at 1.
  ++*after;
  co_await NextFrame{};
  ++*after;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  int after = 0;
  RoutineHandle h = host_.StartRoutine(SelfStopping(&host_, &after));
  Frames(2);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.IsRunning());
}

Routine Predicates(int* stage, const bool* flag) {
  // The lambda copies the pointer, not the value, so each check sees what the test has since
  // written to the flag.
  co_await WaitUntil([flag] { return *flag; });
  *stage = 1;
  co_await WaitWhile([flag] { return *flag; });
  *stage = 2;
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckOncePerFrame) {
  int stage = 0;
  bool flag = false;
  host_.StartRoutine(Predicates(&stage, &flag));
  Frames(3);
  EXPECT_EQ(stage, 0);
  flag = true;
  // The raised flag ends the first wait and at the same time holds the second one, so the stage
  // stops at 1.
  Frames(1);
  EXPECT_EQ(stage, 1);
  flag = false;
  Frames(1);
  EXPECT_EQ(stage, 2);
}

Routine Phases(std::vector<std::string>* log) {
  co_await EndOfFrame{};
  log->push_back("end of frame " + std::to_string(Time::FrameCount()));
  co_await AfterFixedStep{};
  log->push_back("fixed " + std::to_string(Time::FixedStepCount()));
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  // A frame before the start puts the counters at 1, so the numbers logged later can't be mistaken
  // for initial values.
  Frames(1, 0.02f);
  host_.StartRoutine(Phases(&log_));
  Frames(1, 0.02f);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "end of frame 2");
  // The routine began waiting for a fixed step at the end of frame 2, after that frame's step had
  // run, so it resumes with step 3 in the next frame.
  Frames(1, 0.02f);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1], "fixed 3");
}

Routine Throwing(int* reached) {
  co_await NextFrame{};
  // Thrown after a wait, so it comes out of a resume during a frame and not out of StartRoutine.
  throw std::runtime_error("boom");
  ++*reached;
}

Routine Outer(int* reached) {
  co_await Throwing(reached);
  ++*reached;  // never: the failure ends the whole routine
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutineChain) {
  int reached = 0;
  LogCapture log;
  RoutineHandle h = host_.StartRoutine(Outer(&reached));
  Frames(2);
  EXPECT_EQ(reached, 0);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, WaitForAnotherRunningRoutine) {
  bool done = false;
  int stage = 0;
  RoutineHandle first = host_.StartRoutine(Mark(&done, false, 0.5f));
  // The lambda captures nothing on purpose: captures live in the closure object, while parameters
  // are copied into the coroutine frame and last as long as the routine.
  auto waiter = [](RoutineHandle h, int* s) -> Routine {
    co_await WaitFor(h);  // `h` lives in this routine's frame
    *s = 1;
  };
  host_.StartRoutine(waiter(first, &stage));
  Seconds(0.4f, 0.1f);
  EXPECT_EQ(stage, 0);
  // This makes 0.7 seconds in all, past the 0.5 that the first routine waits for.
  Seconds(0.3f, 0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(stage, 1);
}

}  // namespace

namespace {

using namespace Engine;

// Taking the pointer by value puts one reference in the coroutine frame, so the use count shows
// whether the frame still exists.
Routine WaitOnShared(std::shared_ptr<bool> flag) {
  const bool* raised = flag.get();  // the frame keeps the flag alive; the predicate reads through it
  co_await WaitUntil([raised] { return *raised; });
}

// The routine's own values are released exactly once, whether the wait ends normally or the
// routine is stopped while it waits.
TEST_F(RoutineTest, PredicateCapturesAreReleasedOnceOnEveryPath) {
  auto flag = std::make_shared<bool>(false);
  RoutineHandle finishing = host_.StartRoutine(WaitOnShared(flag));
  RoutineHandle stopped = host_.StartRoutine(WaitOnShared(flag));
  Frames(2);
  EXPECT_GT(flag.use_count(), 1);
  host_.StopRoutine(stopped);
  *flag = true;
  Frames(2);
  EXPECT_FALSE(finishing.IsRunning());
  // Only the test's own reference is left; a higher count would mean that a finished or stopped
  // routine had kept its frame.
  EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
