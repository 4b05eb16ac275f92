// The named pools: prewarmed copies reused without making new ones, handles that end with their
// lease, growth or reuse of the oldest copy when a pool runs dry, and the faults of unknown pools
// and broken templates.
#include <gtest/gtest.h>

#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Vector3;

class ObjectPoolingTest : public Testing::EngineFixture {
 protected:
  ObjectPoolingTest() {
    Engine::Templates::Register("Test/Spark", [this](std::string_view) {
      ++made_;
      return &Engine::GameObject::Create("Spark");
    });
    pools_ = &Engine::GameObject::Create("Pools").AddComponent<zn_ObjectPooling>();
    pools_->AddPool("blood", "Test/Spark", 3);
  }
  int made_ = 0;
  zn_ObjectPooling* pools_ = nullptr;
};

TEST_F(ObjectPoolingTest, PrewarmedCopiesAreReusedWithoutMakingNewOnes) {
  EXPECT_EQ(made_, 3);
  EXPECT_EQ(zn_ObjectPooling::Instance(), pools_);
  EXPECT_EQ(pools_->Available("blood"), 3);
  for (int round = 0; round < 10; ++round) {
    PooledHandle a = pools_->Instantiate("blood", {1, 2, 3}, Engine::Identity());
    PooledHandle b = pools_->Instantiate("blood", {4, 5, 6}, Engine::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(a.Get()->ActiveSelf());
    EXPECT_EQ(a.Get()->transform().Parent(), nullptr);
    EXPECT_EQ(a.Get()->transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(pools_->Available("blood"), 1);
    a.Release();
    zn_ObjectPooling::Release(*b.Get());
  }
  EXPECT_EQ(made_, 3);
  EXPECT_EQ(pools_->Capacity("blood"), 3);
}

TEST_F(ObjectPoolingTest, AHandleReadsEmptyOnceItsLeaseEnds) {
  PooledHandle first = pools_->Instantiate("blood", {}, Engine::Identity());
  Engine::GameObject* copy = first.Get();
  ASSERT_NE(copy, nullptr);
  first.Release();
  EXPECT_FALSE(first);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform().Parent(), &pools_->transform());
  // The same copy goes out again (last in, first out): the old handle stays empty.
  PooledHandle again = pools_->Instantiate("blood", {}, Engine::Identity());
  EXPECT_EQ(again.Get(), copy);
  EXPECT_FALSE(first);
  first.Release();  // an ended lease releases nothing
  EXPECT_TRUE(again);
  // A copy destroyed while out leaves its handle empty and is never handed out again.
  Engine::Destroy(*copy);
  Frames(1);
  EXPECT_FALSE(again);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(pools_->Instantiate("blood", {}, Engine::Identity()));
}

TEST_F(ObjectPoolingTest, ADryPoolGrowsAndSaysSoOnce) {
  Engine::LogCapture log;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pools_->Instantiate("blood", {}, Engine::Identity()));
  EXPECT_EQ(made_, 5);
  EXPECT_EQ(log.Count("ran dry"), 1u);
}

TEST_F(ObjectPoolingTest, ADryEffectPoolReusesTheCopyTakenLongestAgo) {
  Engine::LogCapture log;
  pools_->AddPool("sparks", "Test/Spark", 3, WhenPoolDry::ReuseOldest);
  made_ = 0;
  PooledHandle a = pools_->Instantiate("sparks", {}, Engine::Identity());
  PooledHandle b = pools_->Instantiate("sparks", {}, Engine::Identity());
  PooledHandle c = pools_->Instantiate("sparks", {}, Engine::Identity());
  // b goes back and out again: it is now newer than c.
  Engine::GameObject* bCopy = b.Get();
  b.Release();
  b = pools_->Instantiate("sparks", {}, Engine::Identity());
  ASSERT_EQ(b.Get(), bCopy);
  Engine::GameObject* aCopy = a.Get();
  Engine::GameObject* cCopy = c.Get();
  aCopy->transform().SetParent(&Engine::GameObject::Create("Wall").transform());

  PooledHandle d = pools_->Instantiate("sparks", {7, 8, 9}, Engine::Identity());
  EXPECT_EQ(d.Get(), aCopy);
  EXPECT_FALSE(a);  // its lease ended
  EXPECT_EQ(aCopy->transform().Parent(), nullptr);
  EXPECT_EQ(aCopy->transform().Position(), Vector3(7, 8, 9));
  PooledHandle e = pools_->Instantiate("sparks", {}, Engine::Identity());
  EXPECT_EQ(e.Get(), cCopy);
  EXPECT_FALSE(c);
  EXPECT_TRUE(b && d && e);
  EXPECT_EQ(made_, 0);
  EXPECT_EQ(pools_->Capacity("sparks"), 3);
  EXPECT_EQ(log.Count("oldest copies are reused"), 1u);
}

TEST_F(ObjectPoolingTest, AReusingPoolWithNothingOutStillGrows) {
  pools_->AddPool("sparks", "Test/Spark", 0, WhenPoolDry::ReuseOldest);
  made_ = 0;
  PooledHandle first = pools_->Instantiate("sparks", {}, Engine::Identity());
  ASSERT_TRUE(first);
  EXPECT_EQ(made_, 1);
  // A copy destroyed while out is never the one reused.
  Engine::Destroy(*first.Get());
  Frames(1);
  EXPECT_TRUE(pools_->Instantiate("sparks", {}, Engine::Identity()));
  EXPECT_EQ(made_, 2);
}

TEST_F(ObjectPoolingTest, UnknownPoolsAndBrokenTemplatesGiveEmptyHandles) {
  Engine::LogCapture log;
  EXPECT_FALSE(pools_->Instantiate("bullet", {}, Engine::Identity()));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no pool named bullet"));
  pools_->AddPool("explosionBlood", "Test/Missing", 2);
  EXPECT_EQ(pools_->Capacity("explosionBlood"), 0);
  EXPECT_FALSE(pools_->Instantiate("explosionBlood", {}, Engine::Identity()));
  EXPECT_EQ(log.Count("cannot be made"), 1u);
}

TEST_F(ObjectPoolingTest, ACopyReleasedAfterItsPoolWentIsDestroyed) {
  PooledHandle out = pools_->Instantiate("blood", {}, Engine::Identity());
  Engine::Ref<Engine::GameObject> copy = out.Get();
  Engine::Destroy(pools_->gameObject());
  Frames(1);
  ASSERT_TRUE(copy);
  zn_ObjectPooling::Release(*copy);
  Frames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(zn_ObjectPooling::Instance(), nullptr);
}

}  // namespace
