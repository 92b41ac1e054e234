#include "engine/reactive/Event.h"
#include "tests/support/alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Event<int> ev{"the test's event"};
    std::vector<int> heard;
    ev.Subscribe([&](int v) { heard.push_back(v); });
    ev.Subscribe([](int) { throw std::runtime_error("broken handler"); });
    ev.Subscribe([&](int v) { heard.push_back(v * 10); });
    ev.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 20}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in the test's event: broken handler"));
    ev.Invoke(3);  // the list is intact after a failure
    EXPECT_EQ(heard, (std::vector<int>{2, 20, 3, 30}));
}

// Handlers that change the list and raise the event again while it is being raised: each
// raise calls exactly those subscribed when it started and still subscribed when their turn
// comes.
TEST(Event, NestedRaisesSeeTheirOwnSnapshotWhileHandlersComeAndGo) {
    Event<int> ev;
    std::vector<std::string> calls;
    EventToken last = kNoEventToken;
    EventToken late = kNoEventToken;
    ev.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth > 0) return;
        late = ev.Subscribe([&](int d) { calls.push_back("late" + std::to_string(d)); });
        ev.Invoke(1);           // sees the late handler, which subscribed before it started
        ev.Unsubscribe(last);   // withdrawn before its turn in the outer raise
    });
    last = ev.Subscribe([&](int d) { calls.push_back("b" + std::to_string(d)); });
    ev.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "late1"}));
    EXPECT_EQ(ev.ListenerCount(), 2u);

    calls.clear();
    ev.Unsubscribe(late);
    ev.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5"}));
}

TEST(Event, ClearingOrDestroyingTheEventInsideAHandlerIsSafe) {
    int after = 0;
    {
        Event<> ev;
        ev.Subscribe([&] { ev.Clear(); });
        ev.Subscribe([&] { ++after; });
        ev.Invoke();
        EXPECT_EQ(after, 0);
        EXPECT_FALSE(ev.HasListeners());
        ev.Subscribe([&] { ++after; });
        ev.Invoke();
        EXPECT_EQ(after, 1);
    }
    auto owned = std::make_unique<Event<>>();
    owned->Subscribe([&] { owned.reset(); });
    owned->Subscribe([&] { ++after; });  // the raise that is running still finishes its list
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 2);
}

TEST(Event, RaisingAllocatesNothingEvenWhenHandlersLeaveAndRaiseAgain) {
    Event<int> ev;
    int sum = 0;
    Subscription leaving;
    ev.Subscribe([&](int v) {
        sum += v;
        if (v == 1) ev.Invoke(2);
    });
    leaving = ev.SubscribeScoped([&](int v) {
        sum += v;
        if (v == 2) leaving.Dispose();
    });
    for (int i = 0; i < 8; ++i) ev.Subscribe([&](int v) { sum += v; });
    ev.Invoke(0);  // warm: nothing is made lazily on a first raise

    varno::test::AllocationCounter counter;
    ev.Invoke(1);
    ev.Invoke(3);
    EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
    EXPECT_EQ(sum, (1 + 1 * 8 + 2 * 10) + 3 * 9);
}

// A lone handler is called without walking the list; what it does to the list meanwhile
// must come out as it does with several.
TEST(Event, ALoneHandlerMayLeaveComeBackRaiseAgainAndThrow) {
    LogCapture log;
    Event<int> ev{"the lone event"};
    std::vector<std::string> calls;
    EventToken self = kNoEventToken;
    self = ev.Subscribe([&](int depth) {
        calls.push_back("lone" + std::to_string(depth));
        if (depth > 0) return;
        ev.Invoke(1);  // nested, still alone
        ev.Unsubscribe(self);
        ev.Subscribe([&](int d) {
            calls.push_back("next" + std::to_string(d));
            if (d == 3) throw std::runtime_error("broken lone handler");
        });
        ev.Invoke(2);  // the newcomer only: the lone one is withdrawn
    });
    ev.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"lone0", "lone1", "next2"}));
    EXPECT_EQ(ev.ListenerCount(), 1u);

    calls.clear();
    ev.Invoke(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in the lone event: broken lone handler"));
    ev.Invoke(4);  // the failure left the event as it was
    EXPECT_EQ(calls, (std::vector<std::string>{"next3", "next4"}));

    // The survivor of several is reached alone once the others are gone.
    EventToken other = ev.Subscribe([&](int d) { calls.push_back("other" + std::to_string(d)); });
    ev.Invoke(5);
    ev.Unsubscribe(other);
    ev.Invoke(6);
    ev.Clear();
    ev.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"next3", "next4", "next5", "other5", "next6"}));
}
