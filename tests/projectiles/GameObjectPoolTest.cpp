// The object pool: prewarmed copies taken and reused, growth when dry or for a template it did not
// know (both logged), copies coming back by wall-clock lifetime in the order taken, and handing
// back.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "support/EngineFixture.h"
#include "weapons/GameObjectPool.h"

namespace {

// Two templates for the two ways back into the pool: copies of kThing have no lifetime and sleep
// again as soon as they are handed back, while copies of kShortLived pass through a queue that is
// worked off during a frame.
constexpr const char* kThing = "Test/PooledThing";
constexpr const char* kShortLived = "Test/ShortLived";

class GameObjectPoolTest : public Testing::EngineFixture {
 protected:
  GameObjectPoolTest() {
    Engine::Templates::Register(kThing, [](std::string_view) { return &Engine::GameObject::Create("Thing"); });
    Engine::Templates::Register(kShortLived, [](std::string_view) { return &Engine::GameObject::Create("Short"); });
    pool_ = &Engine::GameObject::Create("Pool").AddComponent<GameObjectPool>();
    // Template, lifetime in seconds, number of prewarmed copies. The list is set before the first
    // frame, after which the tests expect those copies to be asleep.
    pool_->prefabs = {{kThing, 0.0f, 2}, {kShortLived, 2.0f, 1}};
    Frames(1);
  }

  // Moves only the wall clock; the pool notices expired copies in the next frame, so callers
  // follow this with Frames.
  void AdvanceClock(double seconds) { clock_->Set(Engine::Clock::UtcNow().AddSeconds(seconds)); }

  GameObjectPool* pool_ = nullptr;
};

TEST_F(GameObjectPoolTest, PrewarmedCopiesAreTakenPlacedAndReused) {
  EXPECT_EQ(pool_->Sleeping(kThing), 2);
  Engine::GameObject* first = pool_->GetObjectFromPool(kThing, {1.0f, 2.0f, 3.0f});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveSelf());
  // The factory named it "Thing"; a pooled copy carries its template's name instead.
  EXPECT_EQ(first->Name(), kThing);
  EXPECT_EQ(first->transform().Position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(pool_->Sleeping(kThing), 1);

  // A changed scale must not reach the next user, so handing back resets it to 1.
  first->transform().SetLocalScale({3.0f, 3.0f, 3.0f});
  pool_->PushBackGameObject(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->transform().LocalScale(), Engine::Vector3(1.0f));
  EXPECT_EQ(pool_->Sleeping(kThing), 2);
  // Sleeping copies are taken oldest first: the second prewarmed one, then the returned one.
  Engine::GameObject* second = pool_->GetObjectFromPool(kThing);
  Engine::GameObject* third = pool_->GetObjectFromPool(kThing);
  EXPECT_NE(second, first);
  EXPECT_EQ(third, first);
}

TEST_F(GameObjectPoolTest, ADryOrUnknownTemplateGrowsAndSaysSo) {
  Engine::LogCapture log;
  pool_->GetObjectFromPool(kThing);
  pool_->GetObjectFromPool(kThing);
  EXPECT_EQ(log.Count("is not enough"), 0u);
  ASSERT_NE(pool_->GetObjectFromPool(kThing), nullptr);
  ASSERT_NE(pool_->GetObjectFromPool(kThing), nullptr);
  // Two copies were prewarmed, so the third and the fourth request each log once: growing adds one
  // copy and leaves no spare.
  EXPECT_EQ(log.Count("[GameObjectPool::GetObjectFromPool] Object with name Test/PooledThing is not enough"), 2u);

  // Registered as a template but absent from `prefabs`: the pool logs it and still delivers a
  // copy. The name tried after it has no template at all and yields null with an error.
  Engine::Templates::Register("Test/Unlisted", [](std::string_view) { return &Engine::GameObject::Create("U"); });
  EXPECT_NE(pool_->GetObjectFromPool("Test/Unlisted"), nullptr);
  EXPECT_TRUE(log.Contains("[GameObjectPool::GetObjectFromPool] Object with name Test/Unlisted not present in dictionary"));

  EXPECT_EQ(pool_->GetObjectFromPool("Test/NoSuchTemplate"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "[GameObjectPool::AddItemToSleepingPool] Object with name Test/NoSuchTemplate is null"));
}

TEST_F(GameObjectPoolTest, LifetimesReturnByTheWallClockInTheOrderTaken) {
  Engine::GameObject* timed = pool_->GetObjectFromPool(kShortLived);
  ASSERT_NE(timed, nullptr);
  AdvanceClock(1.9);
  Frames(1);
  EXPECT_TRUE(timed->ActiveSelf());
  // 1.9 + 0.2 = 2.1 seconds, just past the lifetime of 2.
  AdvanceClock(0.2);  // no game time needs to pass: a paused game returns copies too
  Frames(1);
  EXPECT_FALSE(timed->ActiveSelf());
  EXPECT_EQ(pool_->Sleeping(kShortLived), 1);

  // A long lifetime taken first holds back a short one taken after it.
  Engine::GameObject* longer = pool_->GetObjectFromPool(kShortLived, {}, Engine::Identity(), 5.0f);
  // The last argument replaces the template's 2 seconds for this copy. After 2.0 seconds its own 1
  // second is over, but the copy ahead still has 3 to go; at 5.1 both are due and one frame
  // returns both.
  Engine::GameObject* shorter = pool_->GetObjectFromPool(kShortLived, {}, Engine::Identity(), 1.0f);
  AdvanceClock(2.0);
  Frames(1);
  EXPECT_TRUE(shorter->ActiveSelf());
  AdvanceClock(3.1);
  Frames(1);
  EXPECT_FALSE(longer->ActiveSelf());
  EXPECT_FALSE(shorter->ActiveSelf());
}

TEST_F(GameObjectPoolTest, AHandedBackTimedCopyWaitsForTheQueueHead) {
  Engine::GameObject* head = pool_->GetObjectFromPool(kShortLived, {}, Engine::Identity(), 5.0f);
  Engine::GameObject* behind = pool_->GetObjectFromPool(kShortLived, {}, Engine::Identity(), 5.0f);
  pool_->PushBackGameObject(behind);
  EXPECT_FALSE(behind->ActiveSelf());  // off at once
  Frames(1);
  EXPECT_EQ(pool_->Sleeping(kShortLived), 0);  // but not yet ready again
  // Once the head is handed back too, a single frame frees both, though the clock has not moved
  // and neither lifetime of 5 seconds has run out.
  pool_->PushBackGameObject(head);
  Frames(1);
  EXPECT_EQ(pool_->Sleeping(kShortLived), 2);

  pool_->GetObjectFromPool(kThing);
  pool_->GetObjectFromPool(kThing);
  // Takes back both copies of kThing still in use, without a frame in between.
  pool_->PushBackAllGameObjects();
  EXPECT_EQ(pool_->Sleeping(kThing), 2);
}

}  // namespace
