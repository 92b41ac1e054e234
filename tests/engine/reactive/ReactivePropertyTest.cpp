/*
 * Checks what observers of a property hear and in which order, above all when they change things
 * in the middle of a notification round. Observers append to vectors or count calls, and the whole
 * history is compared. A subscriber hears the current value at once unless it passes false, and a
 * set to an equal value is silent unless forced. Observers may unsubscribe, subscribe, set a new
 * value or destroy the property from inside a round. The read-only views are fed by a source
 * property and keep a value of their own.
 */
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace varno::engine;

namespace {
enum class State { Hide = 0, Show = 1, Hiding = 2 };
}

TEST(ReactiveProperty, NewObserverGetsCurrentValueAtOnceThenChanges) {
    ReactiveProperty<int> coins(5);
    std::vector<int> seen;
    auto sub = coins.Subscribe([&](const int& v) { seen.push_back(v); });
    coins.SetValue(7);
    coins.SetValue(9);
    EXPECT_EQ(seen, (std::vector<int>{5, 7, 9}));
    EXPECT_TRUE(coins.HasValue());
}

TEST(ReactiveProperty, SkippingCurrentValueHearsOnlyLaterChanges) {
    ReactiveProperty<float> progress(0.5f);
    std::vector<float> seen;
    auto sub = progress.Subscribe([&](const float& v) { seen.push_back(v); }, false);
    EXPECT_TRUE(seen.empty());
    progress.SetValue(0.75f);
    EXPECT_EQ(seen, (std::vector<float>{0.75f}));
}

TEST(ReactiveProperty, EqualValueIsSilentUnlessForced) {
    ReactiveProperty<bool> flag(true);
    ReactiveProperty<double> amount(1.5);
    ReactiveProperty<State> state(State::Show);
    int flagCalls = 0, amountCalls = 0, stateCalls = 0;
    auto a = flag.Subscribe([&](const bool&) { ++flagCalls; }, false);
    auto b = amount.Subscribe([&](const double&) { ++amountCalls; }, false);
    auto c = state.Subscribe([&](const State&) { ++stateCalls; }, false);

    // Each set repeats the value held since construction, so a sum of zero means that all three
    // stayed quiet.
    flag.SetValue(true);
    amount.SetValue(1.5);
    state.SetValue(State::Show);
    EXPECT_EQ(flagCalls + amountCalls + stateCalls, 0);

    flag.SetValueAndForceNotify(true);
    amount.SetValueAndForceNotify(1.5);
    state.SetValueAndForceNotify(State::Show);
    EXPECT_EQ(flagCalls, 1);
    EXPECT_EQ(amountCalls, 1);
    EXPECT_EQ(stateCalls, 1);

    state.SetValue(State::Hiding);
    EXPECT_EQ(stateCalls, 2);
    EXPECT_EQ(state.Value(), State::Hiding);
}

TEST(ReactiveProperty, DisposedSubscriptionStopsNotifications) {
    // Starts out at int's default of 0, so the later set to 3 is a real change and would be heard
    // by a live observer.
    ReactiveProperty<int> value;
    int calls = 0;
    auto sub = value.Subscribe([&](const int&) { ++calls; });
    sub.Dispose();
    value.SetValue(3);
    EXPECT_EQ(calls, 1);  // only the current value on subscribe
    EXPECT_FALSE(value.HasObservers());
}

TEST(ReactiveProperty, ObserversMayUnsubscribeDuringNotification) {
    ReactiveProperty<int> value;
    std::vector<std::string> seen;
    // All three are declared up front because the first callback disposes `third`, which is
    // assigned after that callback is created.
    Subscription first, second, third;
    first = value.Subscribe([&](const int& v) {
        seen.push_back("first " + std::to_string(v));
        if (v == 1) {
            first.Dispose();   // itself
            third.Dispose();   // a later one: not called in this round any more
        }
    }, false);
    second = value.Subscribe([&](const int& v) { seen.push_back("second " + std::to_string(v)); }, false);
    third = value.Subscribe([&](const int& v) { seen.push_back("third " + std::to_string(v)); }, false);

    // In this round the first observer removes itself and the third, so only the second follows.
    // The set to 2 then reaches the second alone.
    value.SetValue(1);
    value.SetValue(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST(ReactiveProperty, ObserverSubscribedDuringNotificationGetsCurrentValueOnce) {
    ReactiveProperty<int> value;
    std::vector<int> late;
    // Kept outside the callback: a subscription local to it would be released on return, and the 2
    // would go unheard.
    Subscription lateSub;
    auto sub = value.Subscribe([&](const int& v) {
        if (v == 1) lateSub = value.Subscribe([&](const int& x) { late.push_back(x); });
    }, false);
    // The newcomer hears 1 from its own subscription. The running round does not call it as well,
    // or the list would read 1, 1.
    value.SetValue(1);
    EXPECT_EQ(late, (std::vector<int>{1}));
    value.SetValue(2);
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(ReactiveProperty, ChangeInsideNotificationOvertakesTheRunningRound) {
    ReactiveProperty<int> value;
    std::vector<int> clamp, watcher;
    auto a = value.Subscribe([&](const int& v) {
        clamp.push_back(v);
        if (v > 10) value.SetValue(10);
    }, false);
    auto b = value.Subscribe([&](const int& v) { watcher.push_back(v); }, false);
    // The clamp hears 42 and sets 10, which starts an inner round: clamp 10, watcher 10. The outer
    // round then stops before it reaches the watcher, so the watcher hears a single value.
    value.SetValue(42);
    EXPECT_EQ(clamp, (std::vector<int>{42, 10}));
    EXPECT_EQ(watcher, (std::vector<int>{10}));  // never told 42 after 10
    EXPECT_EQ(value.Value(), 10);
}

TEST(ReactiveProperty, AnObserverMayDestroyThePropertyMidRound) {
    auto value = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<int> heard;
    auto a = value->Subscribe([&](const int& v) {
        heard.push_back(v);
        // Destroys the property while its own SetValue is still running further up the stack.
        value.reset();
    }, false);
    auto b = value->Subscribe([&](const int& v) { heard.push_back(v * 10); }, false);
    // The second observer still runs after the destruction and gets 3, hence the 30, so the round
    // cannot be reading from the property any more.
    value->SetValue(3);
    EXPECT_EQ(heard, (std::vector<int>{3, 30}));  // the round ends on its own copy of the value
    a.Dispose();
    b.Dispose();  // the property is gone: releasing is still safe
}

TEST(ReadOnlyReactiveProperty, MirrorsSourceAndCannotBeSetThroughView) {
    ReactiveProperty<int> source(1);
    ReadOnlyReactiveProperty<int> view(source);
    // Subscribing through the interface checks that the view's observers work for code that knows
    // no more than the interface.
    IReadOnlyReactiveProperty<int>& readOnly = view;
    std::vector<int> seen;
    auto sub = readOnly.Subscribe([&](const int& v) { seen.push_back(v); });
    source.SetValue(2);
    source.SetValueAndForceNotify(2);  // the view holds 2 already and stays quiet
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(view.Value(), 2);
}

TEST(ReadOnlyReactiveProperty, SelectorNotifiesOnlyWhenResultChanges) {
    ReactiveProperty<float> progress(0.0f);
    // The cast drops the fraction, so 0.501 and 0.504 both become 50 and the second one causes no
    // call.
    ReadOnlyReactiveProperty<int> percent(progress, [](const float& p) { return static_cast<int>(p * 100.0f); });
    std::vector<int> seen;
    auto sub = percent.Subscribe([&](const int& v) { seen.push_back(v); });
    progress.SetValue(0.501f);
    progress.SetValue(0.504f);  // still 50
    progress.SetValue(1.0f);
    EXPECT_EQ(seen, (std::vector<int>{0, 50, 100}));
}

TEST(ReadOnlyReactiveProperty, OutlivesItsSourceWithLastValue) {
    auto source = std::make_unique<ReactiveProperty<int>>(3);
    ReadOnlyReactiveProperty<int> view(*source);
    // Changes the source before it goes, so the 4 below proves that the view keeps the latest
    // value and not the 3 it was built with.
    source->SetValue(4);
    source.reset();
    EXPECT_EQ(view.Value(), 4);
}
