/*
 * Tests the startup in two layers. The StepsLoader tests queue small fake steps that write their
 * names into a shared list, which shows what ran and in which order. The StartupSceneTest tests
 * load the real start scene and run frames: the steps finish first, the progress bar catches up,
 * and then the menu scene replaces the start scene. A step leaves the queue through EndStep, and a
 * failure travels from the step through the loader to the controller.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "sync/SyncDataStorage.h"
#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "framework/ApplicationProxies.h"
#include "startup/Consts.h"
#include "startup/EntryPoint.h"
#include "services/ExternalHelper.h"
#include "startup/StartupController.h"
#include "startup/StartupScenes.h"
#include "startup/Steps.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tavrin::Startup;
using Source::Scripts::Startup::StartupBar;
using Source::Scripts::Startup::StartupController;
using Source::Scripts::Startup::StartupView;

// Stands in for the real controller, so the loader can be tested without a scene. It has no
// routines to stop.
class NullController : public IStartupController {
 public:
  void StopAllRoutines() override {}
};

class NamedStep : public StepsLoader::Step {
 public:
  // The log is a plain pointer to the test's list, which has to exist as long as the step may run.
  // Passing end as false makes a step that returns without ending itself.
  NamedStep(int number, std::string name, std::vector<std::string>* log, bool end = true)
      : Step(number, std::move(name)), log_(log), end_(end) {}
  Engine::Routine Act() override {
    log_->push_back(Name());
    if (end_) EndStep();
    co_return;
  }

 private:
  std::vector<std::string>* log_;
  bool end_;
};

// These are separate types because the loader takes just one step of each class. NamedStep used
// directly twice would be refused as a double.
struct StepA : NamedStep {
  using NamedStep::NamedStep;
};
struct StepB : NamedStep {
  using NamedStep::NamedStep;
};
struct StepC : NamedStep {
  using NamedStep::NamedStep;
};

class Host : public Engine::Component {};

class StepsLoaderTest : public Testing::EngineFixture {
 protected:
  NullController controller_;
  // Built from controller_, which is therefore declared before it.
  StepsLoader loader_{controller_};
  std::vector<std::string> ran_;
  Host& host_ = Engine::GameObject::Create("host").AddComponent<Host>();
};

// The second StepA is refused for its class although 20 is free, and StepB is refused because 10
// is taken. StepA with 10 and StepC with 5 remain: two pending steps and a maximum of 10.
TEST_F(StepsLoaderTest, DoubleClassOrNumberIsLoggedAndLeavesTheQueueUnchanged) {
  Engine::LogCapture log;
  loader_.AddStep(std::make_unique<StepA>(10, "StepA", &ran_));
  loader_.AddStep(std::make_unique<StepA>(20, "StepA", &ran_));
  loader_.AddStep(std::make_unique<StepB>(10, "StepB", &ran_));
  loader_.AddStep(std::make_unique<StepC>(5, "StepC", &ran_));
  EXPECT_TRUE(log.Contains("[StepsLoader::AddStep] StepA is double"));
  EXPECT_TRUE(log.Contains("[StepsLoader::AddStep] StepB is double number"));
  EXPECT_EQ(loader_.PendingCount(), 2u);
  EXPECT_EQ(loader_.MaxStepNumber(), 10);
  // None of the steps waits for anything, so the whole queue runs inside this call and the list
  // can be checked without a frame.
  host_.StartRoutine(loader_.Start());
  EXPECT_EQ(ran_, (std::vector<std::string>{"StepA", "StepC"})) << "run order is the order of adding";
  EXPECT_EQ(loader_.PendingCount(), 0u);
  // The pointer's type tells TryGetStep which class to look for. The step outside was never added,
  // so it has no queue to search, even though a StepC once ran.
  StepC* found = nullptr;
  NamedStep outside(1, "outside", &ran_);
  EXPECT_FALSE(outside.TryGetStep(found)) << "a step outside the loader finds nothing";
}

TEST_F(StepsLoaderTest, SingleStepGivesItsNumberAsMaximumAndEndStepOnEmptyQueueIsLogged) {
  auto owned = std::make_unique<StepA>(42, "StepA", &ran_);
  // Ownership moves to the loader on the next line, so a plain pointer is kept. The test uses it
  // again after the run and so relies on finished steps staying alive.
  StepA* step = owned.get();
  loader_.AddStep(std::move(owned));
  EXPECT_EQ(loader_.MaxStepNumber(), 42);
  StepA* found = nullptr;
  EXPECT_TRUE(step->TryGetStep(found));
  EXPECT_EQ(found, step);
  StepB* missing = nullptr;
  EXPECT_FALSE(step->TryGetStep(missing));
  host_.StartRoutine(loader_.Start());
  Engine::LogCapture log;
  // The queue is already empty, so this late call may only write a log line.
  step->EndStep();
  EXPECT_TRUE(log.Contains("[Step::EndStep] StepA (42) steps.Count == 0"));
  EXPECT_EQ(loader_.PendingCount(), 0u);
}

// The loader notices that Act returned with the step still in the queue, logs it and goes on to
// StepB, so one careless step cannot block the ones behind it.
TEST_F(StepsLoaderTest, StepThatForgetsEndStepDoesNotHangTheStartup) {
  Engine::LogCapture log;
  loader_.AddStep(std::make_unique<StepA>(10, "StepA", &ran_, false));
  loader_.AddStep(std::make_unique<StepB>(20, "StepB", &ran_));
  host_.StartRoutine(loader_.Start());
  EXPECT_EQ(ran_, (std::vector<std::string>{"StepA", "StepB"}));
  EXPECT_TRUE(log.Contains("StepA (10) ended without EndStep"));
}

struct TwiceEndingStep : NamedStep {
  using NamedStep::NamedStep;
  // Does not write its name, unlike the base class, which is why the test below expects only StepB
  // in the list.
  Engine::Routine Act() override {
    EndStep();
    EndStep();
    co_return;
  }
};

// After the first EndStep, StepB is at the front of the queue. Removing whatever stands there on
// the second call would skip StepB, so the caller is compared with the running step first.
TEST_F(StepsLoaderTest, StepEndingTwiceDoesNotDropTheNextStep) {
  Engine::LogCapture log;
  loader_.AddStep(std::make_unique<TwiceEndingStep>(10, "TwiceEndingStep", &ran_));
  loader_.AddStep(std::make_unique<StepB>(20, "StepB", &ran_));
  host_.StartRoutine(loader_.Start());
  EXPECT_EQ(ran_, std::vector<std::string>{"StepB"});
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Step::EndStep] TwiceEndingStep (10) is not the running step"));
  EXPECT_EQ(loader_.PendingCount(), 0u);
}

TEST_F(StepsLoaderTest, FailStepRaisesOnlyWhenSomeoneListensAndKeepsTheStep) {
  auto owned = std::make_unique<StepA>(10, "StepA", &ran_);
  StepA* step = owned.get();
  loader_.AddStep(std::move(owned));
  // With no subscriber this has to pass quietly; the message is only looked at after the second
  // failure.
  step->FailStep("nobody listens");
  std::string message;
  // The subscription is held in a variable so that it lasts until the end of the test.
  auto sub = loader_.StepFailed.Subscribe([&](StepsLoader::Step&, const std::string& m) { message = m; });
  step->FailStep("broken");
  EXPECT_EQ(message, "broken");
  // A failed step is not an ended one: it stays in the queue, and the listener decides what
  // happens next.
  EXPECT_EQ(loader_.PendingCount(), 1u);
}

// The whole start scene, as the game builds it.
class StartupSceneTest : public Testing::EngineFixture {
 protected:
  // The scenes have to be registered before First can be loaded by name. Loading does not run the
  // steps yet; that happens in the first frame.
  StartupSceneTest() {
    Source::Scripts::Data::InstallExternalHooks();
    Source::Scripts::Startup::RegisterStartupScenes();
    Engine::SceneManager::LoadSceneImmediate(Consts::Scenes::First);
  }
  // Only usable while the start scene is loaded, because the bar is looked up afresh and
  // dereferenced without a check.
  StartupBar& Bar() { return *world_->FindObjectOfType<StartupBar>(); }
};

// The bar's tween runs on real time: a game time scale of zero cannot hold the start screen.
TEST_F(StepsLoaderTest, BarTakesValueOverStepSecondsOfRealTime) {
  StartupBar& bar = Engine::GameObject::Create("bar").AddComponent<StartupBar>();
  bar.Setup(0, 100);
  bar.Process(10);
  EXPECT_FALSE(bar.IsPlaying()) << "the first step's tween takes no time";
  EXPECT_EQ(bar.TitleLabel().text, "10/100");
  Engine::Time::SetTimeScale(0.0f);
  // That makes 0.5 s. After 0.4 s the bar still has to be moving, and after 0.6 s it has to be
  // done, all with the game time scale at zero.
  bar.Process(20);  // from 10 to 20 over 10/20 seconds
  Seconds(0.4f, 0.1f);
  EXPECT_TRUE(bar.IsPlaying());
  Seconds(0.2f, 0.1f);
  EXPECT_FALSE(bar.IsPlaying());
  EXPECT_FLOAT_EQ(bar.ProgressSlider().value, 20.0f);
}

TEST_F(StartupSceneTest, StepsShowTheirTitlesInOrderAndTheMenuLoadsAfterTheBar) {
  std::vector<std::string> titles;
  Engine::LogCapture log;
  Frames(1);  // Start runs the startup routine: every step of an online build ends at once
  for (const auto& line : log.Lines()) {
    // The prefix is 25 characters long, so the title starts at position 25. Seven characters hold
    // the longest title, "100/100"; shorter ones take in the space after them, which is why the
    // expected texts end in one.
    if (line.text.rfind("[StartupController] step ", 0) == 0) titles.push_back(line.text.substr(25, 7));
  }
  const std::vector<std::string> expected = {"10/100 ", "15/100 ", "30/100 ", "50/100 ", "55/100 ", "60/100 ", "65/100 ",
                                             "70/100 ", "75/100 ", "80/100 ", "85/100 ", "90/100 ", "100/100"};
  EXPECT_EQ(titles, expected);
  EXPECT_EQ(Bar().TitleLabel().text, "100/100");
  EXPECT_FLOAT_EQ(Bar().ProgressSlider().maxValue, 100.0f);
  // The steps are done, yet the scene is still First: the change to the menu waits for the bar to
  // finish moving.
  EXPECT_TRUE(Bar().IsPlaying());
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  Seconds(0.5f);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  EXPECT_NE(world_->FindObjectOfType<Tavrin::Utils::TickerController>(), nullptr) << "the ticker survives";
  // The controller goes away with its scene, while the ticker has to live on for the menu.
  EXPECT_EQ(world_->FindObjectOfType<StartupController>(), nullptr);
}

TEST_F(StartupSceneTest, BlockedVersionKeepsThePopupAndNeverLoadsTheMenu) {
  Frames(1);
  // Set after the steps have run but while the bar is still moving, which is the last moment at
  // which the menu can be held back.
  EntryPoint::SyncData().NotSupportedVersion = true;
  Tavrin::ExternalHelper::GetMessager().ShowUpdateGameMessage();
  // Four times the half second after which an unblocked start has loaded the menu.
  Seconds(2.0f);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  auto* popup = world_->FindObjectOfType<Source::Scripts::Startup::UpdatePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->gameObject().ActiveInHierarchy());
}

// Once the start scene is gone, its popup is gone too, so the message has to go through the window
// manager. This scene has none, and the request must end in a log line and not in a crash.
TEST_F(StartupSceneTest, BlockAfterTheMenuAsksTheWindowsAndIsLoggedWithoutThem) {
  Seconds(1.0f);
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Engine::LogCapture log;
  Tavrin::ExternalHelper::GetMessager().ShowUpdateGameMessage();
  EXPECT_TRUE(log.Contains("no window manager to show the update popup"));
}

TEST_F(StartupSceneTest, StartScreenLabelsShowVersionYearAndBuildFlags) {
  auto* view = world_->FindObjectOfType<StartupView>();
  ASSERT_NE(view, nullptr);
  // The label joins the version and the version code with an underscore.
  EXPECT_EQ(view->VersionLabel().text, Engine::Device::AppVersion() + "_" + std::to_string(*Engine::Device::VersionCode()));
  EXPECT_NE(view->CopyrightLabel().text.find("2026"), std::string::npos) << "the fixture's clock says 2026";
  EXPECT_FALSE(view->TestLabel().active);
  EXPECT_FALSE(view->DebugLabel().active);
}

TEST_F(StartupSceneTest, FailedStepIsLoggedAndQuitsTheApplication) {
  // The controller's loader is asked for below, so the startup routine gets a frame to run first.
  Frames(1);
  auto* controller = world_->FindObjectOfType<StartupController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->Loader(), nullptr);
  std::vector<std::string> ran;
  // The number 200 lies above the regular steps, which end at 100, so the added step is not
  // refused as a double.
  auto owned = std::make_unique<StepA>(200, "StepA", &ran);
  StepA* step = owned.get();
  controller->Loader()->AddStep(std::move(owned));
  Engine::LogCapture log;
  step->FailStep("disk on fire");
  EXPECT_TRUE(log.Contains("[StartupController::OnStepFailed] Step StepA (200) failed: disk on fire"));
  // Quitting is only requested, so the test can go on and ask for it.
  EXPECT_TRUE(Engine::Application::QuitRequested());
}

}  // namespace

namespace {

TEST_F(StartupSceneTest, UpdatePopupOpensTheStoreLinkAndTheProxiesSurviveOnTheTicker) {
  // Works on a copy of the current settings and changes just the store, so the rest of the build
  // configuration stays as it was.
  auto build = Tavrin::Configs::GameSettings::Instance();
  build.Store = Store::GooglePlay;
  Tavrin::Configs::GameSettings::Override(build);
  // The true also finds inactive objects, which is needed because the popup is hidden until a
  // version is blocked.
  auto* popup = world_->FindObjectOfType<Source::Scripts::Startup::UpdatePopup>(true);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->shopLink);
  // The link is a function and is worked out when called. The scene was loaded before the store
  // was overridden, so a link fixed at load time would miss the change.
  EXPECT_EQ(popup->shopLink(), Tavrin::Configs::DeploymentSettings::Instance().GooglePlayPage)
      << "without a link in the configuration a Google Play build opens its own store page";

  // Starts as true so that the false sent below can only have come from the proxy.
  bool focus = true;
  auto sub = Tavrin::Utils::FocusProxy::FocusChanged().Subscribe([&](bool f) { focus = f; });
  Seconds(1.0f);
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Engine::Application::NotifyFocus(false);
  EXPECT_FALSE(focus) << "the focus proxy lives on after the start scene";
}

}  // namespace
