/*
 * Checks that slots are reused and that old handles to them go stale. Acquire hands out an index
 * with a generation, Release frees the index, and the next use of that index carries a higher
 * generation, so Matches can tell an old handle from the current one. Generation 0 is kept for the
 * empty handle and also signals a refused Acquire.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SlotId.h"

namespace Engine {
namespace {

TEST(SlotAllocatorTest, FreedSlotsAreReusedOldestFirst) {
  SlotAllocator slots;
  std::vector<SlotAllocator::Slot> made;
  for (int i = 0; i < 3; ++i) made.push_back(slots.Acquire());
  EXPECT_EQ(slots.Size(), 3u);
  // Freed out of index order, so reuse by age (1, 0, 2) differs both from lowest index first (0,
  // 1, 2) and from last freed first (2, 0, 1).
  for (std::uint32_t index : {1u, 0u, 2u}) slots.Release(index);
  for (std::uint32_t expected : {1u, 0u, 2u}) {
    const SlotAllocator::Slot reused = slots.Acquire();
    EXPECT_EQ(reused.index, expected);
    EXPECT_EQ(reused.generation, made[expected].generation + 1);
    EXPECT_FALSE(slots.Matches(expected, made[expected].generation)) << "the old handle is stale";
    EXPECT_TRUE(slots.Matches(expected, reused.generation));
  }
  EXPECT_EQ(slots.Acquire().index, 3u) << "no slot free: a new one";
}

TEST(SlotAllocatorTest, AHandleNeverMatchesAgainHoweverOftenItsSlotIsReused) {
  SlotAllocator slots;
  const SlotAllocator::Slot first = slots.Acquire();
  slots.Release(first.index);
  // One free slot, so every reuse lands on it: far more reuses than a 12-bit generation survives.
  for (int i = 0; i < 20000; ++i) {
    const SlotAllocator::Slot again = slots.Acquire();
    ASSERT_EQ(again.index, first.index);
    ASSERT_FALSE(slots.Matches(first.index, first.generation)) << "after " << i << " reuses";
    slots.Release(again.index);
  }
}

TEST(SlotAllocatorTest, TheLimitAndTheEmptyHandleAreRespected) {
  SlotAllocator slots;
  EXPECT_NE(slots.Acquire(2).generation, 0u);
  EXPECT_NE(slots.Acquire(2).generation, 0u);
  EXPECT_EQ(slots.Acquire(2).generation, 0u) << "two slots in use: refused";
  EXPECT_FALSE(slots.Matches(0, 0)) << "generation 0 names nothing";
  EXPECT_FALSE(slots.Matches(7, 1)) << "an index never made";
  EXPECT_FALSE(SlotId<struct TestTag>{});
}

}  // namespace
}  // namespace Engine
