/*
 * Checks the way from a click on the offer wall button to a paid reward. Init shows or hides the
 * button and connects it; a click opens the installed library, whose reward notifications come
 * back through the wall to the AddReward callback. The fixture collects those amounts in paid_, so
 * each test can compare what was paid. RemoveListeners cuts both directions, and the variants
 * without a real library are checked through the same interface.
 */
#include "offerwall/OfferWalls.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "offerwall/AdGemLibrary.h"
#include "platform/core/Log.h"
#include "startup/EntryPoint.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tavrin::OfferWalls;

class Button final : public IOfferWallButton {
 public:
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  Engine::Event<>& Clicked() override { return clicked; }
  bool visible = false;
  Engine::Event<> clicked;
};

// The library as a phone would report: the test raises its notifications.
class ScriptedLibrary final : public IAdGemLibrary {
 public:
  void SetPlayerId(const std::string& id) override { playerId = id; }
  // Only counts the call. Rewards come when the test raises them, so opening and paying are
  // checked apart.
  void ShowOfferWall() override { ++opened; }
  std::string playerId;
  int opened = 0;
};

class OfferWallTest : public Testing::EngineFixture {
 protected:
  OfferWallTest() { Source::Scripts::Data::InstallExternalHooks(); }
  // The library is installed globally, and the test without a library relies on none being left
  // behind.
  ~OfferWallTest() override { InstallAdGemLibrary(nullptr); }
  Button button_;
  std::vector<int> paid_;
  // The callback captures the fixture. That holds because each wall is a local of the test body
  // and is gone before the fixture.
  IOfferWall::AddReward Pay() {
    return [this](int amount) { paid_.push_back(amount); };
  }
};

TEST_F(OfferWallTest, EachCompletedOfferPaysItsAmountAndIsReported) {
  auto library = std::make_shared<ScriptedLibrary>();
  InstallAdGemLibrary(library);
  Testing::AnalyticsRecorder analytics;
  AdGemOfferWall wall;
  wall.Init(button_, Pay());
  EXPECT_TRUE(button_.visible);
  EXPECT_FALSE(library->playerId.empty()) << "the wall knows the player";
  button_.clicked.Raise();
  EXPECT_EQ(library->opened, 1);
  library->RewardReceived.Raise(50);
  library->RewardReceived.Raise(120);
  library->OfferWallClosed.Raise();
  EXPECT_EQ(paid_, (std::vector<int>{50, 120}));
  EXPECT_EQ(analytics.Count("oferwall_open"), 1u);
  // The amount is reported as text, so the JSON holds "50" in quotes, not a number.
  EXPECT_EQ(analytics.Count("oferwall_reward", R"({"rewardAmount":"50"})"), 1u);
  EXPECT_EQ(analytics.Count("oferwall_reward", R"({"rewardAmount":"120"})"), 1u);
  EXPECT_EQ(analytics.Count("oferwal_close"), 1u);

  Engine::LogCapture log;
  library->OfferWallLoadingFailed.Raise("timeout");
  EXPECT_TRUE(log.Contains("failed to load. \n Error:\n timeout"));
  wall.RemoveListeners();
  // Were the wall still listening, 999 would become a third payment, and the click after it would
  // raise opened to 2.
  library->RewardReceived.Raise(999);
  button_.clicked.Raise();
  EXPECT_EQ(paid_.size(), 2u) << "nothing is paid once the menu has gone";
  EXPECT_EQ(library->opened, 1);
}

TEST_F(OfferWallTest, TheDesktopsSimulatedLibraryPaysThroughTheSamePath) {
  InstallAdGemLibrary(std::make_shared<SimulatedAdGemLibrary>());
  AdGemOfferWall wall;
  wall.Init(button_, Pay());
  // No frame runs between the click and the check, so the simulated reward has to arrive within
  // the click itself.
  button_.clicked.Raise();
  EXPECT_EQ(paid_, std::vector<int>{SimulatedAdGemLibrary::RewardAmount});
}

TEST_F(OfferWallTest, WithoutALibraryOrAnOfferwallTheButtonIsHidden) {
  // Set to true beforehand, because a button that starts out hidden would pass even if Init never
  // called Hide.
  button_.visible = true;
  AdGemOfferWall wall;
  wall.Init(button_, Pay());
  EXPECT_FALSE(button_.visible);
  button_.clicked.Raise();  // opening nothing is harmless
  EXPECT_TRUE(paid_.empty());

  // The first wall has just hidden the button, so it is shown again for the second check to mean
  // anything.
  button_.visible = true;
  HollowOfferWall none;
  none.Init(button_, Pay());
  EXPECT_FALSE(button_.visible);
}

TEST_F(OfferWallTest, TheEditorsEmulationPaysTwoHundredPerClick) {
  Engine::LogCapture log;
  // Needs no installed library: the click itself logs the message and pays a fixed 200.
  FakeOfferWall wall;
  wall.Init(button_, Pay());
  EXPECT_TRUE(button_.visible);
  button_.clicked.Raise();
  EXPECT_EQ(paid_, std::vector<int>{200});
  EXPECT_TRUE(log.Contains("[FakeOfferWall::ShowTestMessage]"));
  wall.RemoveListeners();
  button_.clicked.Raise();
  EXPECT_EQ(paid_.size(), 1u);
}

}  // namespace
