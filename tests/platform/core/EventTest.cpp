/*
 * Pins down what Event promises when subscriptions change, above all while a raise is running.
 * Each Subscribe returns a Subscription that keeps its handler attached until it is reset or
 * destroyed. Handlers append to a local list or bump a counter, which shows who ran and in what
 * order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Event.h"

namespace {

using Engine::Event;
using Engine::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderAndStopWhenSubscriptionDies) {
  Event<int> e;
  std::vector<std::string> calls;
  Subscription a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    Subscription b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(1);
  }
  e.Raise(2);
  a.Reset();
  e.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, UnsubscribingDuringRaiseSkipsRemovedHandlers) {
  Event<> e;
  std::vector<int> calls;
  // Declared before the first handler so that its lambda can capture it; it is filled in before
  // the first raise.
  Subscription second;
  Subscription first = e.Subscribe([&] {
    calls.push_back(1);
    second.Reset();  // removes a handler that has not run yet
    first.Reset();   // and itself, while it runs
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  Subscription third = e.Subscribe([&] { calls.push_back(3); });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(EventTest, SubscribingDuringRaiseRunsFromTheNextRaise) {
  Event<> e;
  int late = 0;
  std::vector<Subscription> keep;
  Subscription s = e.Subscribe([&] { keep.push_back(e.Subscribe([&] { ++late; })); });
  e.Raise();
  EXPECT_EQ(late, 0);
  // This raise also adds another handler, which must wait too, so late is 1 and not 2.
  e.Raise();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
  Subscription s;
  {
    Event<int> e;
    s = e.Subscribe([](int) {});
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset();
}

TEST(EventTest, HandlerMayDestroyTheObjectOwningTheEvent) {
  struct Owner {
    Event<> changed;
  };
  auto owner = std::make_unique<Owner>();
  int after = 0;
  // The handler destroys the event that is calling it, so Raise may not touch the event's own
  // members afterwards.
  Subscription a = owner->changed.Subscribe([&] { owner.reset(); });
  Subscription b = owner->changed.Subscribe([&] { ++after; });
  owner->changed.Raise();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1) << "handlers of the raise still run once";
}

}  // namespace
