// Behaviour sets as content: the shipped sets load, a faulty set names what is wrong, and at run
// time a faulty set is logged once and replaced by the safe set.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bots/BehaviourCheck.h"
#include "bots/BotBehaviourConfig.h"
#include "bots/BotBehaviourSet.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace Testing {
namespace {

using namespace Source::Scripts::AI;

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class BehaviourSetTest : public EngineFixture {};

TEST_F(BehaviourSetTest, TheShippedSetsAndConfigLoadAndPassTheCheck) {
  // Comparing with an empty list, not asking for emptiness, makes a failure print the problems
  // found.
  EXPECT_EQ(CheckShippedBehaviour(), std::vector<std::string>{});
  // Walks the enum's own member list, so a newly added type is tested here without a change and
  // needs a shipped set.
  for (const auto& [type, name] : Engine::EnumMembers<BotBehaviourType>::list) {
    SCOPED_TRACE(name);
    auto set = LoadBehaviourSet(type);
    // A failed load returns the safe set, so a different pointer shows that the real content was
    // loaded.
    EXPECT_NE(set, SafeBehaviourSet());
    EXPECT_GE(set->Actions.size(), 3u);
  }
  // The path is the enumerator's name plus "Set", without a file extension.
  EXPECT_EQ(BotBehaviourSet::ResourcePath(BotBehaviourType::PassiveAggressive),
            "ScriptableObjects/AI/BehaviourSets/PassiveAggressiveSet");
  EXPECT_GT(BotBehaviourConfig::Shipped().LookRange, 0.0f);
}

struct FaultCase {
  const char* name;
  const char* json;
  const char* error;  // a part of the message that must be there
};

TEST_F(BehaviourSetTest, AFaultySetNamesThePieceAndFieldThatIsWrong) {
  // Each text is well-formed JSON with one thing wrong, so the refusal comes from the set's own
  // check. The expected part is mostly the path to the field. stopDistance is tested both ways:
  // refused on Shoot, which does not take it, and missed on FollowTarget, which needs it.
  const FaultCase cases[] = {
      {"unknown action", R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Dance", "updateInterval": 1}]})",
       "Actions[0].type"},
      {"unknown condition",
       R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Idle", "updateInterval": 1,
           "conditions": [{"type": "IsHungry", "trueProbabilityFromTo": [0, 1], "falseProbabilityFromTo": [0, 1]}]}]})",
       "Actions[0].conditions[0].type"},
      {"unknown calculation",
       R"({"ActionUpdateInterval": 1, "Calculations": [{"type": "Smell"}], "Actions": [{"type": "Idle", "updateInterval": 1}]})",
       "Calculations[0].type"},
      {"unknown sub-action",
       R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Idle", "updateInterval": 1,
           "subActions": [{"type": "Jump", "duration": 1, "updateInterval": 1}]}]})",
       "Actions[0].subActions[0].type"},
      {"parameter of another kind",
       R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Shoot", "updateInterval": 1, "stopDistance": 2}]})",
       "Actions[0].stopDistance"},
      {"missing parameter",
       R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "FollowTarget", "updateInterval": 1}]})",
       "Actions[0].stopDistance"},
      {"unknown physics layer",
       R"({"ActionUpdateInterval": 1, "Actions": [{"type": "Idle", "updateInterval": 1}],
           "Calculations": [{"type": "VisibleTargets", "updateInterval": 1, "layerMask": ["Walls"], "outsideAngleRangeFactor": 0.2}]})",
       "Walls"},
      {"forgetting that never forgets",
       R"({"ActionUpdateInterval": 1, "Actions": [{"type": "Idle", "updateInterval": 1}],
           "Calculations": [{"type": "ForgetTarget", "updateInterval": 0}]})",
       "Calculations[0].updateInterval"},
      {"strafe range upside down",
       R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Idle", "updateInterval": 1,
           "subActions": [{"type": "Strafe", "duration": 1, "updateInterval": 1, "fromToDistance": [4, 2], "angle": 10}]}]})",
       "fromToDistance"},
      {"no actions", R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": []})", "Actions"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The set and the message are new for each case, so text left by an earlier fault cannot
    // satisfy a later one.
    BotBehaviourSet set;
    std::string error;
    // A syntax error in a case would make parse throw, which fails the test and is not mistaken
    // for the expected refusal.
    EXPECT_FALSE(BotBehaviourSet::FromJson(nlohmann::json::parse(c.json), set, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A piece of an unknown type is one fault, not one more per parameter it carries.
    if (std::string_view(c.name).starts_with("unknown")) {
      // The "Jump" sub-action, for example, also carries a duration and an updateInterval, which
      // must not be reported beside its type. The check is chosen by the case's name, so a new
      // case of this sort must begin with "unknown".
      EXPECT_EQ(error.find("unknown field"), std::string::npos) << error;
    }
  }
}

// The content root is pointed at a folder holding one faulty set and one stray file, so the loader
// and the check can be tried on broken content without touching the shipped files.
TEST_F(BehaviourSetTest, AFaultyShippedSetIsLoggedOnceAndBotsGetTheSafeSet) {
  TempDir content;
  WriteFile(content / "ScriptableObjects/AI/BehaviourSets/PatrolSet.json",
            R"({"ActionUpdateInterval": 1, "Calculations": [], "Actions": [{"type": "Dance", "updateInterval": 1}]})");
  WriteFile(content / "ScriptableObjects/AI/BehaviourSets/Notes.txt", "not a set");
  Engine::Resources::SetContentRoot(content.Path());
  // Capturing starts before the first load, or the one message expected below would be missed.
  Engine::LogCapture log;
  EXPECT_EQ(LoadBehaviourSet(BotBehaviourType::Patrol), SafeBehaviourSet());
  // The second request for the same faulty set gets the same safe set but adds no message, which
  // the count of one confirms.
  EXPECT_EQ(LoadBehaviourSet(BotBehaviourType::Patrol), SafeBehaviourSet());
  EXPECT_EQ(log.Count("[BotBehaviourSet::Load]"), 1u);
  // The check names the faulty set, the missing ones and the stray file.
  const std::vector<std::string> problems = CheckShippedBehaviour();
  // Looks for the text anywhere in any problem, so neither the order nor the full wording of the
  // list matters.
  auto named = [&](std::string_view text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(named("Actions[0].type: unknown value \"Dance\"")) << testing::PrintToString(problems);
  // PatrolSet is the one set written to the folder, so the others count as missing, as does the
  // config checked below.
  EXPECT_TRUE(named("AggressiveSet"));
  EXPECT_TRUE(named("Notes.txt"));
  EXPECT_TRUE(named("BotBehaviourConfig"));
  // The root is shared by the tests of this process, so it goes back to the shipped content. The
  // checks above are EXPECTs, so a failed one still reaches this line; an ASSERT would skip it.
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
}

}  // namespace
}  // namespace Testing
