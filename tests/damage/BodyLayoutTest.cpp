// The body layout asset: what the reader refuses, and the content check that every hit-box bone
// has a box.
#include <gtest/gtest.h>

#include "damage/CharacterBodyLayout.h"
#include "damage/DamageContentCheck.h"
#include "platform/core/Resources.h"

namespace {

// Builds a valid bone entry, so that a case is wrong only in what it changes. Without a parent the
// result is a root and gets no joint; with one, a ball joint is added as well. The parent must not
// be null, since its first character is read.
nlohmann::json Bone(const char* bone, const char* parent = "") {
  nlohmann::json b = {{"bone", bone}, {"center", {0, 1, 0}}, {"size", {0.2, 0.2, 0.2}}, {"mass", 2}};
  if (*parent) {
    b["parent"] = parent;
    b["joint"] = {{"kind", "Ball"}, {"anchor", {0, 1, 0}}, {"axis", {0, 1, 0}}};
  }
  return b;
}

TEST(BodyLayoutTest, TheReaderNamesWhatIsWrong) {
  struct Case {
    const char* name;
    nlohmann::json json;
    const char* fault;
  };
  // Positions in the messages count from 0. In the first case LeftLowerArm stands at 1 and its
  // parent only at 2, so the fault is reported at bones[1].parent: a parent has to be listed
  // before its children.
  const Case cases[] = {
      {"a parent after its child", {{"bones", {Bone("Spine"), Bone("LeftLowerArm", "LeftUpperArm"), Bone("LeftUpperArm", "Spine")}}},
       "bones[1].parent"},
      {"a bone twice", {{"bones", {Bone("Spine"), Bone("Spine", "Spine")}}}, "bones[1]: the bone appears twice"},
      {"an unknown bone", {{"bones", {Bone("Tail")}}}, "bones[0].bone: unknown value"},
      {"a root with a parent", {{"bones", {Bone("Head", "Spine")}}}, "bones[0].parent"},
      {"an alias to nothing",
       {{"bones", {Bone("Spine")}}, {"aliases", {{{"bone", "Hips"}, {"sameAs", "Chest"}}}}},
       "aliases[0].sameAs"},
      {"a hinge limit upside down",
       {{"bones",
         {Bone("Spine"),
          {{"bone", "Head"}, {"parent", "Spine"}, {"center", {0, 1, 0}}, {"size", {0.2, 0.2, 0.2}}, {"mass", 2},
           {"joint", {{"kind", "Hinge"}, {"anchor", {0, 1, 0}}, {"axis", {1, 0, 0}}, {"minAngle", 10}, {"maxAngle", -10}}}}}}},
       "bones[1].joint.minAngle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterBodyLayout layout;
    std::string error;
    EXPECT_FALSE(CharacterBodyLayout::FromJson(c.json, layout, error));
    // Looks for the fault anywhere in the message, so the wording around it may change but the
    // path to the bad entry may not.
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST(BodyLayoutTest, EveryHitBoxBoneNeedsABox) {
  CharacterBodyLayout layout;
  std::string error;
  ASSERT_TRUE(CharacterBodyLayout::FromJson({{"bones", {Bone("Spine"), Bone("Head", "Spine")}}}, layout, error)) << error;
  const auto problems = Damage::CheckBodyLayout(layout);
  EXPECT_EQ(problems.size(), 8u);  // ten hit boxes, two of them present
  // Spine and Head have boxes, so the first problem reported must name a bone that is missing.
  EXPECT_NE(problems.front().find("LeftUpperLeg"), std::string::npos);
}

TEST(BodyLayoutTest, TheShippedPlayerAssetsAreSound) {
  // Set before the check, which loads the real assets from this folder and not the small layouts
  // built above.
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  EXPECT_TRUE(Damage::CheckShippedPlayerAssets().empty());
}

}  // namespace
