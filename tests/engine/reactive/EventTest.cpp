#include "engine/reactive/Event.h"

#include <gtest/gtest.h>

using namespace varno::engine;

TEST(Event, TokensWithdrawExactlyOneOfIdenticalHandlers) {
    Event<int> ev;
    int sum = 0;
    auto handler = [&](int v) { sum += v; };
    EventToken a = ev.Subscribe(handler);
    ev.Subscribe(handler);
    EXPECT_TRUE(ev.Unsubscribe(a));
    EXPECT_FALSE(ev.Unsubscribe(a));
    ev.Invoke(5);
    EXPECT_EQ(sum, 5);
}

TEST(Event, HandlerWithdrawnDuringRaiseIsNotCalled) {
    Event<> ev;
    int second = 0;
    EventToken t2 = 0;
    ev.Subscribe([&] { ev.Unsubscribe(t2); });
    t2 = ev.Subscribe([&] { ++second; });
    ev.Invoke();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(ev.HasListeners() && ev.ListenerCount() != 1);
}

TEST(Event, ScopedSubscriptionReleasesAndMayOutliveTheEvent) {
    int calls = 0;
    Subscription keep;
    {
        Event<> ev;
        {
            Subscription s = ev.SubscribeScoped([&] { ++calls; });
            ev.Invoke();
        }
        ev.Invoke();
        keep = ev.SubscribeScoped([&] { ++calls; });
    }
    keep.Dispose();  // the event is gone; releasing must still be safe
    EXPECT_EQ(calls, 1);
}
