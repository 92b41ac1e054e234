/*
 * Checks that subscriptions are grouped by key, so one group can be released without touching the
 * others, and that a full release empties the container.
 */
#include "core/utils/SubscribersContainer.h"
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

using namespace varno;
using varno::engine::ReactiveProperty;

TEST(SubscribersContainer, ReleasesPerKeyAndAllAtOnce) {
    ReactiveProperty<int> value(0);
    SubscribersContainer subs;
    int shown = 0, inactive = 0, own = 0;
    auto showKey = SubscribersContainer::StageKey(SubscriptionStage::Show);
    auto inactiveKey = SubscribersContainer::StageKey(SubscriptionStage::Inactive);
    subs.Subscribe<int>(value, [&](const int&) { ++shown; }, showKey);
    subs.Subscribe<int>(value, [&](const int&) { ++inactive; }, inactiveKey);
    // No key is given, and this subscription outlives the release of both the Show and the None
    // key. Each subscriber is called once on subscribing, so SetValue(1) takes the remaining two
    // counters to 2.
    subs.Subscribe<int>(value, [&](const int&) { ++own; });
    EXPECT_FALSE(subs.IsEmpty());

    subs.FreeSubscribers(showKey);
    subs.FreeSubscribers(SubscribersContainer::StageKey(SubscriptionStage::None));  // no list: nothing
    value.SetValue(1);
    EXPECT_EQ(shown, 1);  // only the value given at subscription
    EXPECT_EQ(inactive, 2);
    EXPECT_EQ(own, 2);

    subs.FreeAllSubscribers();
    value.SetValue(2);
    EXPECT_EQ(inactive, 2);
    EXPECT_EQ(own, 2);
    EXPECT_TRUE(subs.IsEmpty());
}
