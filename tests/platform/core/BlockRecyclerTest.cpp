#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/BlockRecycler.h"

namespace {

using namespace Engine;

// A block given back serves the next request of its size class, and only of its class.
TEST(BlockRecyclerTest, AGivenBlockServesTheNextRequestOfItsSizeClass) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
#endif
  struct Case {
    std::size_t given, asked;
    bool reused;
  };
  const Case cases[] = {
      {0, 1, true},       // the smallest class holds empty requests too
      {1, 64, true},      // one class per 64 bytes
      {64, 65, false},    // the next 64 bytes are another class
      {100, 128, true},
      {4033, 4096, true}, // the largest class kept
      {4096, 4097, false}, // larger requests go to the heap
      {65, 64, false},    // a smaller class does not borrow a larger block
  };
  for (const Case& c : cases) {
    void* given = BlockRecycler::Take(c.given);
    BlockRecycler::Give(given, c.given);
    void* asked = BlockRecycler::Take(c.asked);
    EXPECT_EQ(asked == given, c.reused) << c.given << " then " << c.asked << " bytes";
    BlockRecycler::Give(asked, c.asked);
  }
}

TEST(BlockRecyclerTest, SharedObjectsMadeThroughTheAllocatorReuseTheirBlock) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "blocks go straight to the heap under AddressSanitizer";
#endif
  struct Payload {
    int values[8];
  };
  const BlockRecycler::Allocator<Payload> allocator;
  auto first = std::allocate_shared<Payload>(allocator);
  const Payload* firstAt = first.get();
  first.reset();
  auto second = std::allocate_shared<Payload>(allocator);
  EXPECT_EQ(second.get(), firstAt);
}

}  // namespace
