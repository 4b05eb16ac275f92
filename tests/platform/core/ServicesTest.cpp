// Resources, tweens, the in-memory preference store, the offline room, transforms.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/AssetOrDefaults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Prefs.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Engine;

class ServicesTest : public Testing::EngineFixture {};

TEST_F(ServicesTest, ResourcesParseOnceAndReportMissingOrMalformedAssetsOnce) {
  Testing::TempDir dir;
  Testing::WriteFile(dir / "Good.json", R"({"value": 3})");
  Testing::WriteFile(dir / "Folder/Bad.json", R"({"value": )");
  Resources::SetContentRoot(dir.Path());
  LogCapture log;
  const nlohmann::json* good = Resources::LoadJson("Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ((*good)["value"], 3);
  // Changing the file on disk tells the cache from a second read: the next load must still give 3.
  Testing::WriteFile(dir / "Good.json", R"({"value": 4})");
  EXPECT_EQ((*Resources::LoadJson("Good"))["value"], 3) << "cached after the first read";
  EXPECT_EQ(Resources::LoadJson("Folder/Bad"), nullptr);
  // The second load fails as well but adds no message, so the count below stays at 1.
  EXPECT_EQ(Resources::LoadJson("Folder/Bad"), nullptr);
  EXPECT_EQ(log.Count("malformed asset"), 1u);
  EXPECT_EQ(Resources::LoadJson("Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("missing asset"));
  // A name that climbs out of the content root is refused with a message of its own, not reported
  // as missing.
  EXPECT_EQ(Resources::LoadJson("../etc/passwd"), nullptr);
  EXPECT_TRUE(log.Contains("refused resource name"));
  // An array holding nothing but spaces is valid JSON, so only its size can be the reason for
  // refusal: the two brackets put it 2 bytes over the limit.
  Testing::WriteFile(dir / "Huge.json", "[" + std::string(Resources::kMaxAssetBytes, ' ') + "]");
  EXPECT_EQ(Resources::LoadJson("Huge"), nullptr);
  EXPECT_TRUE(log.Contains("Huge.json is larger than 2097152 bytes"));
}

struct Sample {
  int value = 0;
  // The reader contract for typed resources: fill out and return true, or set error and return
  // false. Checking the type first turns a wrong value into a message instead of an exception. A
  // document that is not an object fails the same check, because contains is false for it.
  static bool FromJson(const nlohmann::json& j, Sample& out, std::string& error) {
    if (!j.contains("value") || !j["value"].is_number_integer()) {
      error = "field 'value' must be an integer";
      return false;
    }
    out.value = j["value"];
    return true;
  }
};

// A reader that trusts the type of a value: the library's exception must not escape the loader.
struct Trusting {
  int value = 0;
  static bool FromJson(const nlohmann::json& j, Trusting& out, std::string&) {
    // Throws when the key is absent or its value is not a number, as with "nine" in the test
    // below.
    out.value = j.at("value").get<int>();
    return true;
  }
};

TEST_F(ServicesTest, TypedResourceWhoseReaderThrowsIsRefusedLikeAnInvalidOne) {
  Testing::TempDir dir;
  Testing::WriteFile(dir / "T.json", R"({"value": "nine"})");
  Resources::SetContentRoot(dir.Path());
  LogCapture log;
  // Load reports the failure through the log and returns null, while Read further down hands the
  // text to its caller.
  EXPECT_EQ(Resources::Load<Trusting>("T"), nullptr);
  EXPECT_TRUE(log.Contains("invalid asset"));
  Trusting out;
  std::string error;
  EXPECT_FALSE(Resources::Read("T", out, error));
  // The text of the library's exception must survive into the error, so that the cause can be
  // found.
  EXPECT_NE(error.find("type must be number"), std::string::npos) << error;
}

TEST_F(ServicesTest, TypedResourceNamesTheFileAndFieldWhenInvalid) {
  Testing::TempDir dir;
  Testing::WriteFile(dir / "S.json", R"({"value": 9})");
  Testing::WriteFile(dir / "T.json", R"({"value": "nine"})");
  Resources::SetContentRoot(dir.Path());
  LogCapture log;
  auto s = Resources::Load<Sample>("S");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->value, 9);
  // Compares pointers, not values: the parsed object is made once and shared between loads.
  EXPECT_EQ(Resources::Load<Sample>("S"), s);
  EXPECT_EQ(Resources::Load<Sample>("T"), nullptr);
  // The reader knows only the field, so the loader has to put the file name in front of its
  // message.
  EXPECT_TRUE(log.Contains("T.json: field 'value' must be an integer"));
}

// Two fields read in order: a file whose second field is wrong has already filled the first.
struct Pair {
  int first = 1;
  int second = 2;
  static bool FromJson(const nlohmann::json& j, Pair& out, std::string& error) {
    // Each field is written as soon as it passes its check. With first 5 and second "six",
    // out.first is already 5 when the function returns false, which is the half-filled result that
    // the fallback must not let through.
    for (auto [name, field] : {std::pair{"first", &out.first}, std::pair{"second", &out.second}}) {
      if (!j.contains(name) || !j[name].is_number_integer()) {
        error = std::string("field '") + name + "' must be an integer";
        return false;
      }
      *field = j[name];
    }
    return true;
  }
};
// Lives at namespace scope across all the cases below, so it reads the asset again only after a
// registry reset. The last argument is the ending of the log line when the asset can't be used.
Engine::AssetOrDefaults<Pair> g_pair("ServicesTestPair", "Pair", "the test uses its defaults");

// Without the engine fixture: each case starts a new process state of its own.
TEST(AssetOrDefaultsTest, FallsBackWholeAndSaysSoOnce) {
  struct Case {
    const char* file;  // null: no file
    Pair expected;
    const char* logged;  // null: nothing logged
  };
  // Each failing row expects 1 and 2 together. In the last one the reader has already stored 5 in
  // the first field, so a result of 5 and 2 would mean that a partly read object got out.
  const Case cases[] = {
      {R"({"first": 5, "second": 6})", {5, 6}, nullptr},
      {nullptr, {1, 2}, "missing asset"},
      {R"({"first": 5, "second": )", {1, 2}, "malformed asset"},
      {R"({"first": 5, "second": "six"})", {1, 2}, "Pair.json: field 'second' must be an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Must come before the content root is set and the pair is read, or this case would get the
    // value kept from the one before.
    ResetRegistry::ResetAll();
    Testing::TempDir dir;
    if (c.file) Testing::WriteFile(dir / "Pair.json", c.file);
    Resources::SetContentRoot(dir.Path());
    LogCapture log;
    const Pair& read = g_pair.Get();
    EXPECT_EQ(read.first, c.expected.first);
    EXPECT_EQ(read.second, c.expected.second);
    // The same address twice shows that the second call returned the stored object; the single log
    // line checked below shows that a failure isn't reported again either.
    EXPECT_EQ(&g_pair.Get(), &read) << "read once";
    if (!c.logged) {
      EXPECT_TRUE(log.Lines().empty()) << log.Joined();
      continue;
    }
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Joined();
    EXPECT_NE(log.Lines()[0].text.find("; the test uses its defaults"), std::string::npos) << log.Joined();
  }
  // No fixture tidies up after this test, so it drops the last case's state itself.
  ResetRegistry::ResetAll();
}

TEST_F(ServicesTest, TweenMovesValueWithEasingAndCanIgnoreTimeScale) {
  float scaled = 0.0f, unscaled = 0.0f;
  // The setters capture locals by reference, so they must not be called once the test has
  // returned.
  TweenHandle a = Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { scaled = v; });
  TweenOptions realTime;
  realTime.ignoreTimeScale = true;
  TweenHandle b = Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { unscaled = v; }, realTime);
  Seconds(0.5f, 0.05f);
  // Half of the duration gives half of the range. One step of 0.05 moves the value by 0.5, so a
  // tolerance of 0.11 also catches a single step too many or too few.
  EXPECT_NEAR(scaled, 5.0f, 0.11f);
  Time::SetTimeScale(0.0f);
  // The unscaled tween reaches 1.1 seconds, past its duration of 1.0, and must stop exactly at 10
  // without overshooting; the scaled one stays where it was, unfinished.
  Seconds(0.6f, 0.05f);
  EXPECT_NEAR(scaled, 5.0f, 0.11f);
  EXPECT_FLOAT_EQ(unscaled, 10.0f);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(a.IsPlaying());
  a.Kill();
  EXPECT_FALSE(a.IsPlaying());
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(ServicesTest, ZeroDurationTweenCompletesAtOnceAndLinkedTweenDiesWithObject) {
  float v = 0.0f;
  bool completed = false;
  TweenOptions opts;
  opts.onComplete = [&] { completed = true; };
  // With no duration, both the final value and the completion callback arrive inside this call, so
  // the handle comes back already finished.
  TweenHandle t = Tweens::Value(1.0f, 4.0f, 0.0f, [&](float x) { v = x; }, opts);
  EXPECT_FLOAT_EQ(v, 4.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsPlaying());
  GameObject& go = GameObject::Create("scaled");
  TweenHandle s = Tweens::Scale(go.transform(), Vector3(2.0f), 1.0f);
  Frames(1);
  // Nothing kills the tween by hand; the loss of the object it scales must end it.
  Destroy(go);
  Frames(2);
  EXPECT_FALSE(s.IsPlaying());
}

// A completion callback that kills every tween (a screen closing, say) ends the frame's walk
// cleanly: the tweens after it neither move nor touch the emptied list.
TEST_F(ServicesTest, CallbackThatKillsAllTweensStopsTheRestOfTheFrame) {
  int laterSteps = 0;
  TweenOptions killer;
  killer.onComplete = [] { Tweens::KillAll(); };
  // Created first and only 0.01 seconds long, so it completes before the other two have been
  // stepped, and its callback empties the list in the middle of the walk.
  Tweens::Value(0.0f, 1.0f, 0.01f, [](float) {}, killer);
  TweenHandle b = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++laterSteps; });
  TweenHandle c = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++laterSteps; });
  laterSteps = 0;  // the start values
  Frames(2);
  EXPECT_EQ(laterSteps, 0);
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_FALSE(c.IsPlaying());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(ServicesTest, PreferencesKeepTheKindTheyWereWrittenWith) {
  PlayerPrefs::SetInt("n", 5);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("s", "text");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
  // The default of -1 separates the possible results: a conversion would give 5, while a mismatch
  // in kind has to give the caller's default, as for a missing key.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("n", -1.0f), -1.0f) << "an int is not read as a float";
  EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetString("s"), "text");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  // The reads above already saw the new values, so a set takes effect in memory at once and Save
  // only writes it out.
  EXPECT_TRUE(PlayerPrefs::Store().HasPendingChanges());
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges());
  PlayerPrefs::DeleteKey("n");
  EXPECT_FALSE(PlayerPrefs::HasKey("n"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

// A store whose write succeeds or fails as the test decides, and which notes how many changes it
// was last handed. Returning false from Persist tells the base class that nothing was written, so
// the changes must stay pending.
class FailingStore : public PreferenceStore {
 public:
  bool fail = true;
  int attempts = 0;
  std::size_t lastChangeCount = 0;

 protected:
  bool Persist(const PrefChangeSet& set) override {
    ++attempts;
    lastChangeCount = set.changes.size();
    return !fail;
  }
};

TEST_F(ServicesTest, FailedSaveKeepsChangesPendingForTheNextSave) {
  auto store = std::make_unique<FailingStore>();
  // Taken before the move. Moving the unique_ptr leaves the object where it is, so the reference
  // stays good while PlayerPrefs keeps this store.
  FailingStore& raw = *store;
  PlayerPrefs::Use(std::move(store));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(log.Contains("could not be written"));
  // A failed save costs nothing in memory: the value can still be read.
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  raw.fail = false;
  PlayerPrefs::SetInt("a", 3);
  EXPECT_TRUE(PlayerPrefs::Save());
  // The changes are b, left over from the failed save, and a with its newer value. A count of 1
  // would mean that b was lost, and 3 that both writes of a were kept.
  EXPECT_EQ(raw.lastChangeCount, 2u);
  EXPECT_EQ(raw.attempts, 2);
}

TEST_F(ServicesTest, OfflineRoomMergesPropertiesAndDeliversCallsAtOnce) {
  OfflineRoom::Create("local", 10);
  EXPECT_TRUE(OfflineRoom::InRoom());
  nlohmann::json seen;
  // The subscription is held in a variable because listening ends when it is destroyed.
  auto sub = OfflineRoom::RoomPropertiesChanged().Subscribe([&](const nlohmann::json& c) { seen = c; });
  OfflineRoom::SetCustomProperties({{"mode", 2}, {"map", "Town"}});
  // A null value removes its key: mode 2 and map "Town" merged with a null map leave only mode 2.
  OfflineRoom::SetCustomProperties({{"map", nullptr}});
  EXPECT_EQ(OfflineRoom::CustomProperties(), (nlohmann::json{{"mode", 2}}));
  // The event carries the change and not the merged result, so a listener can also learn of a
  // removed key.
  EXPECT_TRUE(seen.contains("map"));
  const int view = OfflineRoom::AllocateViewId();
  int damage = 0;
  {
    auto listener = OfflineRoom::Listen(view, "TakeDamage", [&](const nlohmann::json& a) { damage += a[0].get<int>(); });
    // The arguments travel as a JSON array, so the listener finds 25 at index 0. The call returns
    // true because a listener for this view and name received it.
    EXPECT_TRUE(OfflineRoom::Call(view, "TakeDamage", {25}));
    EXPECT_FALSE(OfflineRoom::Call(view + 1, "TakeDamage", {25}));
  }
  EXPECT_FALSE(OfflineRoom::Call(view, "TakeDamage", {25})) << "listener gone with its subscription";
  EXPECT_EQ(damage, 25);
}

TEST_F(ServicesTest, TypedRoomCallsReachTheirListenersAndRefuseAnotherRecordType) {
  struct Hit {
    int points = 0;
  };
  struct Other {
    float value = 0;
  };
  const int view = OfflineRoom::AllocateViewId();
  int points = 0;
  LogCapture log;
  {
    auto listener = OfflineRoom::ListenTyped<Hit>(view, "Hit", [&](const Hit& h) { points += h.points; });
    EXPECT_TRUE(OfflineRoom::CallTyped(view, "Hit", Hit{7}));
    EXPECT_FALSE(OfflineRoom::CallTyped(view + 1, "Hit", Hit{7}));  // another view
    // The first typed listener fixed Hit as the record for this view and name. Another record type
    // is refused and logged, not read as if it were a Hit.
    EXPECT_FALSE(OfflineRoom::CallTyped(view, "Hit", Other{1.0f}));  // another record
    EXPECT_EQ(log.Count("another argument record"), 1u);
    // Would add 1000 if it were ever called, so the final sum also shows that it was never
    // attached.
    auto wrong = OfflineRoom::ListenTyped<Other>(view, "Hit", [&](const Other&) { points += 1000; });
    EXPECT_FALSE(wrong.Active());
    // The refused listener has not disturbed the first one: 7 + 3 gives the 10 expected at the
    // end.
    EXPECT_TRUE(OfflineRoom::CallTyped(view, "Hit", Hit{3}));
  }
  EXPECT_FALSE(OfflineRoom::CallTyped(view, "Hit", Hit{7})) << "listener gone with its subscription";
  EXPECT_EQ(points, 10);
}

TEST_F(ServicesTest, TransformHierarchyComposesAndKeepsWorldPoseOnReparent) {
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Euler(0, 90, 0));
  child.transform().SetPosition({10, 0, 5});
  // Called without a second argument, so the world pose is kept and the local one worked out from
  // it. The child lies 5 along world +Z from the parent, which is -5 on the turned parent's X
  // axis.
  child.transform().SetParent(&parent.transform());
  const Vector3 world = child.transform().Position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.z, 5, 1e-4);
  const Vector3 local = child.transform().LocalPosition();
  EXPECT_NEAR(local.x, -5, 1e-4) << "+Z of the world is -X of a parent turned right";
  parent.transform().SetPosition({0, 0, 0});
  // The local position stays as it was, so moving the parent by -10 in X takes the child from 10
  // to 0.
  EXPECT_NEAR(child.transform().Position().x, 0, 1e-4);
  const Vector3 fwd = parent.transform().Forward();
  EXPECT_NEAR(fwd.x, 1, 1e-5);
  EXPECT_NEAR(EulerAngles(Euler(10, 200, 0)).y, 200, 1e-3);
  // Angles are reported from 0 up to 360, so a pitch of -10 reads as 350.
  EXPECT_NEAR(EulerAngles(Euler(-10, 30, 0)).x, 350, 1e-3);
}

// World matrices and world rotations are cached per transform, each on its own; whatever order
// moves, turns, scalings, re-parenting and reads come in (a position read alone leaves the rotation
// stale, and the other way round), a read must match the pose composed afresh from the local values
// up the chain.
TEST_F(ServicesTest, CachedWorldPosesFollowEveryMoveInAnyOrderOfReads) {
  std::vector<Transform*> nodes;
  for (const char* name : {"root", "hip", "knee", "foot", "hand"}) nodes.push_back(&GameObject::Create(name).transform());
  // Builds the chain root, hip, knee, foot; the hand then hangs from the hip as a second branch,
  // so a change at the hip has to reach two subtrees.
  for (std::size_t i = 1; i < 4; ++i) nodes[i]->SetParent(nodes[i - 1], false);
  nodes[4]->SetParent(nodes[1], false);
  auto composedMatrix = [](const Transform& t) {
    Matrix4 m(1.0f);
    // Walks from the node to its root and multiplies each local matrix on the left, so a parent's
    // transform is applied after its child's. It uses local values only and never touches the
    // cached world ones.
    for (const Transform* up = &t; up; up = up->Parent()) {
      m = glm::translate(Matrix4(1.0f), up->LocalPosition()) * glm::mat4_cast(up->LocalRotation()) *
          glm::scale(Matrix4(1.0f), up->LocalScale()) * m;
    }
    return m;
  };
  auto composedRotation = [](const Transform& t) {
    Quaternion q = t.LocalRotation();
    for (const Transform* up = t.Parent(); up; up = up->Parent()) q = up->LocalRotation() * q;
    return q;
  };
  // A fixed seed repeats the same sequence in each run, so the step number in a failure message
  // can be reached again.
  std::uint32_t state = 12345;
  auto next = [&](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    // The low bits of a generator that wraps at 2^32 repeat after short periods, so the lowest 8
    // are dropped before the remainder is taken.
    return (state >> 8) % range;
  };
  auto expectNear = [](Vector3 cached, Vector3 fresh, int step) {
    // ASSERT returns from the enclosing function, which here is only the lambda, so the step loop
    // goes on after a mismatch.
    ASSERT_LT(glm::distance(cached, fresh), 1e-3f) << "step " << step;
  };
  const Vector3 probe{0.3f, -0.7f, 1.1f};
  for (int step = 0; step < 800; ++step) {
    Transform& node = *nodes[next(5)];
    SCOPED_TRACE(node.gameObject().Name());
    // Cases 0 to 3 change a node, case 4 reads the position alone, and the default reads the
    // rotation as well as both point conversions. Mixing them leaves either cache stale while the
    // other is fresh.
    switch (next(6)) {
      case 0: node.SetLocalPosition({static_cast<float>(next(7)), static_cast<float>(next(5)), 1.0f}); break;
      case 1: {
        // Y is fixed at 1, so the axis can never have zero length.
        const Vector3 axis{static_cast<float>(next(3)), 1.0f, static_cast<float>(next(3)) - 1.0f};
        node.SetLocalRotation(AngleAxis(static_cast<float>(next(360)), axis));
        break;
      }
      case 2: node.SetParent(next(4) == 0 ? nullptr : nodes[next(5)], next(2) == 0); break;  // cycles are refused
      // X lies between 0.5 and 2.0 and Z between 0.5 and 2.5. No factor is ever zero, so the
      // matrix can be inverted for the round trip below.
      case 3: node.SetLocalScale({0.5f + static_cast<float>(next(4)) * 0.5f, 1.0f, 0.5f + static_cast<float>(next(3))}); break;
      // The fourth column of the composed matrix is the world position.
      case 4: expectNear(node.Position(), Vector3(composedMatrix(node)[3]), step); break;
      default: {
        const Quaternion cached = node.Rotation(), fresh = composedRotation(node);
        // A quaternion and its negative stand for the same rotation, so only the size of the dot
        // product counts; 1 means equal.
        ASSERT_GT(std::abs(glm::dot(cached, fresh)), 1.0f - 1e-5f) << "step " << step;
        expectNear(node.TransformPoint(probe), Vector3(composedMatrix(node) * Vector4(probe, 1.0f)), step);
        expectNear(node.InverseTransformPoint(node.TransformPoint(probe)), probe, step);
      }
    }
  }
}

TEST_F(ServicesTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& child = GameObject::Create("child");
  a.transform().SetPositionAndRotation({1, 2, 3}, Euler(0, 90, 0));
  a.transform().SetLocalScale({2, 2, 2});
  b.transform().SetPositionAndRotation({-4, 0, 0}, Euler(30, 0, 0));
  child.transform().SetParent(&a.transform(), false);
  child.transform().SetLocalPosition({1, 0, 0});
  const Vector3 before = child.transform().Position();  // cached under a
  const Quaternion turnBefore = child.transform().Rotation();
  // The local offset of 1 is doubled by the scale and turned from +X to -Z: (1, 2, 3) plus (0, 0,
  // -2) is (1, 2, 1).
  EXPECT_LT(glm::distance(before, Vector3(1, 2, 1)), 1e-4f) << "a's +X is the world's -Z, twice as long";

  child.transform().SetParent(&b.transform(), true);
  EXPECT_LT(glm::distance(child.transform().Position(), before), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(child.transform().Rotation(), turnBefore)), 1.0f - 1e-5f);
  // The new parent has no scale of its own, so the child must have taken over the factor 2 that it
  // had from the old one.
  EXPECT_NEAR(child.transform().LossyScale().x, 2.0f, 1e-4f);

  // Now the local values found under b are kept and read as relative to a, so the world pose is
  // allowed to jump.
  child.transform().SetParent(&a.transform(), false);
  const Vector3 local = child.transform().LocalPosition();
  EXPECT_LT(glm::distance(child.transform().Position(), a.transform().TransformPoint(local)), 1e-4f);
  a.transform().SetPosition({0, 0, 0});  // after the child's world pose was read
  EXPECT_LT(glm::distance(child.transform().Position(), a.transform().TransformPoint(local)), 1e-4f);
}

}  // namespace
