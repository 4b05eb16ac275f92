/*
 * Tests the framework helpers inside a small engine world: the fixture steps frames with chosen
 * time steps, and each test then looks at call counts, object state or captured log lines. Delayed
 * actions, the interval ticker, the state machine, singletons, settings records and template
 * lookup come first, followed by the reward and message helpers reached through ExternalHelper.
 * Refused input is checked by its log text or exception as well as by its result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/RoutineContainer.h"
#include "framework/Singletons.h"
#include "framework/StateMachine.h"
#include "framework/TemplateLoader.h"
#include "framework/UpdateManager.h"
#include "inventory/Currency.h"
#include "services/ExternalHelper.h"
#include "startup/EntryPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Engine;

class FrameworkTest : public Testing::EngineFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so the hooks are installed before every test
  // body runs.
  FrameworkTest() { Source::Scripts::Data::InstallExternalHooks(); }
};

TEST_F(FrameworkTest, RoutineContainerIsOneSurvivingObject) {
  RoutineContainer& a = RoutineContainer::Instance();
  RoutineContainer& b = RoutineContainer::Instance();
  EXPECT_EQ(&a, &b);
  // Two calls to Instance() must leave a single object in the world, made by the first of them.
  EXPECT_EQ(world_->ObjectCount(), 1u);
  EXPECT_TRUE(a.gameObject().SurvivesSceneLoad());
  EXPECT_EQ(a.gameObject().Name(), "RoutineContainer");
}

TEST_F(FrameworkTest, DelayActionCountsRealTimeWhileGameTimeIsPaused) {
  int calls = 0;
  Time::SetTimeScale(0.0f);
  RoutineContainer::DelayAction(2.0f, [&] { ++calls; });
  // 1.9 s is short of the 2 s delay and the next 0.3 s brings it to 2.2 s. Staying clear of
  // exactly 2.0 keeps rounding in the summed 0.1 s steps from deciding the result.
  Seconds(1.9f, 0.1f);
  EXPECT_EQ(calls, 0);
  Seconds(0.3f, 0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(FrameworkTest, DelayActionOnAnInactiveHostIsRefused) {
  class Host : public Component {};
  auto& host = GameObject::Create("host").AddComponent<Host>();
  host.gameObject().SetActive(false);
  int calls = 0;
  LogCapture log;
  // The refusal is an empty result, and time is still run well past the delay to show that the
  // action was not queued.
  EXPECT_FALSE(RoutineContainer::DelayAction(0.1f, [&] { ++calls; }, &host).has_value());
  Seconds(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "destroyed or inactive"));
}

TEST_F(FrameworkTest, UpdateManagerFiresOnceAnIntervalHasBuiltUp) {
  std::vector<int> firedOn;
  int frame = 0;
  Source::Scripts::Managers::UpdateManager ticker([&] { firedOn.push_back(frame); }, 1.0f);
  class Driver : public Component {
   public:
    Driver(Source::Scripts::Managers::UpdateManager& t, int& f) : t_(t), f_(f) {}
    void Update() override {
      // The frame number goes up before the ticker runs, so the callback records the current
      // frame, counted from 1.
      ++f_;
      t_.Update();
    }
    Source::Scripts::Managers::UpdateManager& t_;
    int& f_;
  };
  GameObject::Create("d").AddComponent<Driver>(ticker, frame);
  Frames(6, 0.4f);
  // With steps of 0.4 s the sum is 0.4, 0.8, then 1.2, which passes the 1 s interval on frame 3.
  // Three more frames do the same on frame 6.
  EXPECT_EQ(firedOn, (std::vector<int>{3, 6}));
}

TEST_F(FrameworkTest, ChangingToTheCurrentStateCallsNothing) {
  // Writes each call into a shared list, so the order across both states can be compared, not just
  // the number of calls.
  struct State : Source::Scripts::Utils::IState {
    std::vector<std::string>* log;
    std::string name;
    State(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void EnterState() override { log->push_back(name + ".enter"); }
    void UpdateState() override { log->push_back(name + ".update"); }
    void ExitState() override { log->push_back(name + ".exit"); }
  };
  std::vector<std::string> log;
  State idle(&log, "idle"), run(&log, "run");
  Source::Scripts::Utils::StateMachine machine(idle);
  machine.ChangeState(idle);
  machine.ChangeState(run);
  machine.UpdateState();
  // "idle.enter" comes from building the machine. The change from idle to idle adds nothing, and
  // only the change to run leaves idle before entering the new state.
  EXPECT_EQ(log, (std::vector<std::string>{"idle.enter", "idle.exit", "run.enter", "run.update"}));
}

// A type of its own for this test: the singleton base is a template on the class, so Shared and
// Made do not share an instantiation.
class Shared : public Tavrin::DesignPatterns::Singletons::SingletonComponent<Shared> {
 public:
  static constexpr std::string_view SingletonName = "Shared";
};

TEST_F(FrameworkTest, SingletonComponentKeepsTheFirstAndIsNotRecreatedAfterDestruction) {
  GameObject& first = GameObject::Create("one");
  first.AddComponent<Shared>();
  GameObject& second = GameObject::Create("two");
  second.AddComponent<Shared>();
  // The reference is tested later instead of the object itself, because it turns false once the
  // object is destroyed.
  Ref<GameObject> secondRef(second);
  LogCapture log;
  Shared* instance = Shared::Instance();
  EXPECT_EQ(&instance->gameObject(), &first);
  EXPECT_TRUE(log.Contains("There is more than one instance of Singleton of type 'Shared'"));
  // The duplicate's removal is checked only after a frame has run.
  Frames(1);
  EXPECT_FALSE(secondRef);
  Destroy(first);
  Frames(1);
  // Null is the expected answer here: once the instance was destroyed, asking again must not build
  // a new one. Callers therefore have to handle null, unlike in the first-use case tested with
  // Made.
  EXPECT_EQ(Shared::Instance(), nullptr);
}

class Made : public Tavrin::DesignPatterns::Singletons::SingletonComponent<Made> {
 public:
  static constexpr std::string_view SingletonName = "Made";
};

TEST_F(FrameworkTest, SingletonComponentIsCreatedWhenNoneExists) {
  Made* made = Made::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().Name(), "Made");
  EXPECT_EQ(Made::Instance(), made);
}

struct Tuning {
  static constexpr std::string_view SingletonName = "Tuning";
  static constexpr std::string_view AssetName = "Tuning";
  int speed = 0;
  // Returning false with `error` set reports a bad record; `out` is left untouched in that case.
  static bool FromJson(const nlohmann::json& j, Tuning& out, std::string& error) {
    if (!j.contains("speed")) {
      error = "field 'speed' is missing";
      return false;
    }
    out.speed = j["speed"];
    return true;
  }
};
struct TuningRecord : Tavrin::DesignPatterns::Singletons::SingletonScriptableObject<Tuning> {};

TEST_F(FrameworkTest, SettingsRecordLoadsOnceOrFallsBackToABlankRecord) {
  Testing::TempDir dir;
  Resources::SetContentRoot(dir.Path());
  LogCapture log;
  // The folder is still empty, so the load fails and the blank record keeps the default speed of
  // 0.
  EXPECT_EQ(TuningRecord::Instance().speed, 0);
  EXPECT_TRUE(log.Contains("[Tuning::LoadAsset] Tuning load fail"));
  EXPECT_TRUE(log.Contains("[Tuning::CreateAsset] Tuning creation success"));
  // The record is loaded once and then kept, so the blank one must be dropped before the new file
  // can take effect.
  ResetRegistry::ResetAll();
  Testing::WriteFile(dir / "Tuning.json", R"({"speed": 7})");
  Resources::SetContentRoot(dir.Path());
  EXPECT_EQ(TuningRecord::Instance().speed, 7);
  EXPECT_TRUE(log.Contains("[Tuning::LoadAsset] Tuning load success"));
}

TEST_F(FrameworkTest, TemplatesResolveExactAndPrefixPaths) {
  std::vector<std::string> built;
  // Registered as a prefix: the builder receives the rest of the path, so weapon 19 arrives as
  // "19".
  Templates::Register("Weapons/Weapon_", [&](std::string_view id) {
    built.push_back(std::string(id));
    return &GameObject::Create("weapon");
  });
  EXPECT_NE(Source::Scripts::Others::TemplateLoader::LoadWeapon(3), nullptr);
  EXPECT_NE(Source::Scripts::Others::TemplateLoader::LoadWeapon(19), nullptr);
  EXPECT_EQ(built, (std::vector<std::string>{"3", "19"}));
  LogCapture log;
  // Nothing is registered for bot weapons in this test, so the lookup gives null and logs the full
  // path it tried.
  EXPECT_EQ(Source::Scripts::Others::TemplateLoader::LoadBotWeapon(1), nullptr);
  EXPECT_TRUE(log.Contains("no template registered for 'BotWeapon/P_BotWeapon_1'"));
}

}  // namespace

namespace {

TEST_F(FrameworkTest, RewardTextsCarryTheCoinIconAndUnknownTypesAreRefused) {
  auto& rewarder = Tavrin::ExternalHelper::GetRewarder();
  using Orvane::News::OuterItemType;
  using Orvane::News::RewardInfo;
  EXPECT_EQ(rewarder.GetRewardText(RewardInfo(OuterItemType::Soft, 0, 50)), "50 <sprite=0>");
  EXPECT_EQ(rewarder.GetRewardText(RewardInfo(OuterItemType::Hard, 0, 7)), "7 <sprite=0>");
  Engine::LogCapture log;
  // A type outside the known ones gives an empty text and a log line, but taking such a reward
  // throws, so it cannot be lost silently.
  EXPECT_EQ(rewarder.GetRewardText(RewardInfo(static_cast<OuterItemType>(9), 0, 7)), "");
  EXPECT_TRUE(log.Contains("[Rewarder] GetRewardText rewardInfos.Type:9 not support"));
  EXPECT_THROW(rewarder.TakeReward(RewardInfo(static_cast<OuterItemType>(9), 0, 7)), std::invalid_argument);
  // The balance is compared with its earlier value, so the starting amount does not matter: 300
  // soft and 20 hard add 320.
  const int before = Source::Scripts::Inventory::Currency::Balance();
  rewarder.TakeReward(RewardInfo(OuterItemType::Soft, 0, 300));
  rewarder.TakeReward(RewardInfo(OuterItemType::Hard, 0, 20));
  EXPECT_EQ(Source::Scripts::Inventory::Currency::Balance(), before + 320) << "hard rewards are still paid as coins";
  EXPECT_TRUE(log.Contains("[QmRewarder] info.Type:Hard not support"));
  const std::vector<RewardInfo> none;
  // An empty list is refused with an exception instead of giving an empty text.
  EXPECT_THROW(rewarder.GetRewardText(none), std::invalid_argument);
}

TEST_F(FrameworkTest, BonusMessagesRouteSoftToTheCoinsPopupAndRefuseHard) {
  auto& messager = Tavrin::ExternalHelper::GetMessager();
  using Orvane::News::OuterItemType;
  using Orvane::News::RewardInfo;
  Engine::LogCapture log;
  messager.ShowBonusMessage(RewardInfo(OuterItemType::Hard, 0, 5), nullptr);
  EXPECT_TRUE(log.Contains("[ShowBonusMessage] reward.Type:Hard not support"));
  messager.ShowBonusMessage(RewardInfo(OuterItemType::Soft, 0, 5), nullptr);
  // No window manager exists in this test, so this log line is the sign that the soft reward got
  // as far as the popup. The hard one is turned away earlier with its own message.
  EXPECT_TRUE(log.Contains("no window manager to show a reward"));
  EXPECT_THROW(messager.ShowBonusMessage(RewardInfo(static_cast<OuterItemType>(3), 0, 5), nullptr), std::invalid_argument);
}

}  // namespace
