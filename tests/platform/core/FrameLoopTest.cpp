/*
 * Drives the frame loop with chosen frame lengths and checks the order of phases and the number of
 * fixed steps. PhaseRecorder logs component hooks and routine resumptions, RecordingSystem logs
 * the system hooks, and both append to g_order. The other tests count FixedUpdate calls to follow
 * the time accumulator.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

// Shared by both recorders so that their calls land in one sequence; the fixture clears it before
// each test.
std::vector<std::string> g_order;

class PhaseRecorder : public Component {
 public:
  void Start() override {
    StartRoutine(EveryFrame());
    StartRoutine(AtEndOfFrame());
    StartRoutine(AfterFixed());
  }
  void FixedUpdate() override { g_order.push_back("FixedUpdate"); }
  void Update() override { g_order.push_back("Update"); }
  void LateUpdate() override { g_order.push_back("LateUpdate"); }

 private:
  Routine EveryFrame() {
    while (true) {
      // Suspends before recording, so the first pass, begun from Start, logs nothing until the
      // loop resumes it.
      co_await NextFrame{};
      g_order.push_back("routine");
    }
  }
  Routine AtEndOfFrame() {
    while (true) {
      co_await EndOfFrame{};
      g_order.push_back("endOfFrame");
    }
  }
  Routine AfterFixed() {
    while (true) {
      co_await AfterFixedStep{};
      g_order.push_back("fixedRoutine");
    }
  }
};

class RecordingSystem : public FrameSystem {
 public:
  void BeginFrame() override { g_order.push_back("begin"); }
  void PollInput() override { g_order.push_back("input"); }
  void PhysicsStep(float) override { g_order.push_back("physics"); }
  void Render() override { g_order.push_back("render"); }
  void EndFrame() override { g_order.push_back("end"); }
};

class FrameLoopTest : public Testing::EngineFixture {
 protected:
  FrameLoopTest() { g_order.clear(); }
};

TEST_F(FrameLoopTest, PhasesRunInOrderWithFixedStepsFromTheAccumulator) {
  RecordingSystem system;
  loop_->AddSystem(system);
  GameObject::Create("rec").AddComponent<PhaseRecorder>();
  // A warm-up frame lets Start run and brings the routines to their first wait; its calls are then
  // discarded.
  loop_->Step(0.02f);
  g_order.clear();
  loop_->Step(0.04f);  // two fixed steps of 0.02 s
  const std::vector<std::string> expected = {
      "begin",   "input",   "FixedUpdate", "fixedRoutine", "physics",   "FixedUpdate", "fixedRoutine",
      "physics", "Update",  "routine",     "LateUpdate",   "render",    "endOfFrame",  "end"};
  EXPECT_EQ(g_order, expected);
  // The system is a local that dies before the fixture's loop, so it must be taken out first.
  loop_->RemoveSystem(system);
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeAndCarryTheRemainder) {
  int steps = 0;
  class Counter : public Component {
   public:
    explicit Counter(int* n) : n_(n) {}
    void FixedUpdate() override { ++*n_; }
    int* n_;
  };
  GameObject::Create("c").AddComponent<Counter>(&steps);
  // Frame lengths chosen so that no running total lands on a multiple of the step.
  for (int i = 0; i < 10; ++i) loop_->Step(0.013f);  // 0.13 s -> 6 steps, 0.01 s carried
  EXPECT_EQ(steps, 6);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 4; ++i) loop_->Step(0.026f);  // 0.052 s of game time + 0.01 carried -> 3 steps
  EXPECT_EQ(steps, 9);
  // Game time is 0.13 + 0.104 * 0.5 = 0.182 s, while real time ignores the scale: 0.13 + 0.104 =
  // 0.234 s.
  EXPECT_NEAR(Time::GameTime(), 0.182, 1e-5);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.234, 1e-5);
}

TEST_F(FrameLoopTest, LongFrameIsCappedSoPhysicsCannotSpiral) {
  int steps = 0;
  class Counter : public Component {
   public:
    explicit Counter(int* n) : n_(n) {}
    void FixedUpdate() override { ++*n_; }
    int* n_;
  };
  GameObject::Create("c").AddComponent<Counter>(&steps);
  loop_->Step(5.0f);
  EXPECT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
  EXPECT_EQ(steps, FrameLoop::MaxFixedStepsPerFrame) << "a third of a second holds 16 steps; 8 run";
  // A frame of zero length adds no time, so a fixed step here can only come from what the capped
  // frame left. One step runs, not the 8 that were cut.
  loop_->Step(0.0f);
  EXPECT_EQ(steps, FrameLoop::MaxFixedStepsPerFrame + 1) << "at most one step is carried past a capped frame";
}

}  // namespace
