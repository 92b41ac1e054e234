/*
 * Exercises a registry that files callbacks under a state type and, when a state is raised, runs
 * the lists whose type matches that state or a base of it. The tests share one registry, three
 * bare states and a list of names. Recording callbacks append their name to that list, so its
 * contents and order show who was called and when.
 */
#include "gamecore/states/BaseGameStateEvent.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/MenuState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varno {
namespace {

using ::testing::ElementsAre;

// States made bare: the registry only looks at their types.
struct Registry : ::testing::Test {
    BaseGameStateEvent event;
    LevelCompleteState complete;
    LevelFailState fail;
    MenuState menu;
    std::vector<std::string> calls;
    // The callback keeps its own copy of the name but points back to the fixture, so it must not
    // be called after the fixture is gone.
    BaseGameStateEvent::Callback Record(std::string name) {
        return [this, name](BaseGameState&) { calls.push_back(name); };
    }
};

TEST_F(Registry, ATypeHearsItselfAndItsDerivedStatesInFirstRegistrationOrder) {
    event.Subscribe<LevelEndState>(Record("end"));
    event.Subscribe(Record("any"));
    event.Subscribe<LevelCompleteState>(Record("complete"));
    event.Subscribe<LevelEndState>(Record("end2"));

    // Lists run in the order their types were first subscribed, then by entry: "end2" was added
    // last but runs second, because the LevelEndState list was opened first.
    event.CallEvent(complete);
    EXPECT_THAT(calls, ElementsAre("end", "end2", "any", "complete"));
    calls.clear();
    event.CallEvent(fail);
    EXPECT_THAT(calls, ElementsAre("end", "end2", "any"));
    calls.clear();
    event.CallEvent(menu);
    EXPECT_THAT(calls, ElementsAre("any"));
}

TEST_F(Registry, UnsubscribeRemovesOneRegistrationOfThatTypeOnly) {
    auto end = event.Subscribe<LevelEndState>(Record("end"));
    auto any = event.Subscribe(Record("any"));
    EXPECT_FALSE(event.Unsubscribe<MenuState>(end));       // no list for that type
    EXPECT_FALSE(event.Unsubscribe<LevelEndState>(any));   // in another type's list
    EXPECT_TRUE(event.Unsubscribe<LevelEndState>(end));
    EXPECT_FALSE(event.Unsubscribe<LevelEndState>(end));
    event.CallEvent(fail);
    EXPECT_THAT(calls, ElementsAre("any"));
    EXPECT_TRUE(event.Unsubscribe(any));
}

TEST_F(Registry, ACallbackMayUnsubscribeItselfWhileCalled) {
    // Declared ahead of the subscription because the callback captures it by reference and reads
    // the real token when called; a copy would still hold 0.
    BaseGameStateEvent::Token self = 0;
    self = event.Subscribe([&](BaseGameState&) {
        calls.push_back("once");
        event.Unsubscribe(self);
    });
    event.Subscribe(Record("after"));
    event.CallEvent(menu);
    event.CallEvent(menu);
    EXPECT_THAT(calls, ElementsAre("once", "after", "after"));
}

}  // namespace
}  // namespace varno
