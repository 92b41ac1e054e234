/*
 * Exercises a typed signal bus from declaration to delivery: a signal type, optionally paired with
 * a string identifier, is declared, handlers are put on its list, and a fire calls them in
 * subscription order. Handlers append to local vectors, so the expected order of calls can be
 * compared as a whole. Declaration has to come before subscribing or firing; the Try variants
 * return false for an undeclared signal instead of throwing. Later tests change the list, throw,
 * fire again or destroy the bus from inside a running handler. Tests that need a bus of their own
 * construct one instead of using the fixture's.
 */
#include "engine/debug/Log.h"
#include "engine/di/SignalBus.h"
#include "tests/support/alloc/AllocationCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace varno::engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct AdsInitedSignal {
    std::string AdName;
};
struct ShowModuleSignal {
    std::string ModuleName;
};

// GoogleTest builds a new fixture for each test, so declarations and subscriptions made in one
// test do not reach the next.
class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Install has to come first: it is what makes SignalBus resolvable from the container.
        SignalBusInstaller::Install(container);
        bus = &container.Resolve<SignalBus>();
    }
    DiContainer container;
    // Points at the bus resolved from the container and does not own it; tests that destroy a bus
    // use a separate one.
    SignalBus* bus = nullptr;
};

}  // namespace

TEST_F(SignalBusTest, SubscribersAreCalledInSubscriptionOrderWithThePayload) {
    bus->DeclareSignal<AdsInitedSignal>();
    std::vector<std::string> calls;
    // A handler may take the payload or nothing at all; both forms share one list, which is why
    // the count below is 2.
    bus->Subscribe<AdsInitedSignal>([&](const AdsInitedSignal& s) { calls.push_back("a:" + s.AdName); });
    bus->Subscribe<AdsInitedSignal>([&] { calls.push_back("b"); });
    bus->Fire(AdsInitedSignal{"MoPub"});
    EXPECT_THAT(calls, ElementsAre("a:MoPub", "b"));
    EXPECT_EQ(bus->SubscriberCount<AdsInitedSignal>(), 2u);
}

TEST_F(SignalBusTest, UndeclaredSignalsAreErrorsExceptForTryFire) {
    try {
        bus->Fire(ShowModuleSignal{});
        // Reached only if Fire returns normally. The try block is used in place of EXPECT_THROW
        // because the message is inspected too.
        ADD_FAILURE() << "no exception";
    } catch (const DiException& e) {
        // The text includes the qualified type name, so renaming ShowModuleSignal or moving it out
        // of the anonymous namespace changes what must be expected here.
        EXPECT_THAT(e.what(), HasSubstr("Unable to fire undeclared signal '(anonymous namespace)::ShowModuleSignal'"));
    }
    EXPECT_THROW(bus->Subscribe<ShowModuleSignal>([] {}), DiException);
    EXPECT_THROW(bus->FireId("level_track_finished", true), DiException);
    EXPECT_FALSE(bus->TryFire(ShowModuleSignal{}));

    bus->DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
    // There is still no subscriber, yet the result is true: TryFire reports whether the signal is
    // declared, not whether somebody heard it.
    EXPECT_TRUE(bus->TryFire(ShowModuleSignal{}));
}

TEST_F(SignalBusTest, FiringWithoutSubscriberWarnsUnlessOptional) {
    struct Case {
        const char* what;
        // Does its own declaring, so a row controls whether the subscriber is optional before the
        // fire happens.
        std::function<void(SignalBus&)> declareAndFire;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"required", [](SignalBus& b) { b.DeclareSignal<ShowModuleSignal>(); b.Fire<ShowModuleSignal>(); }, 1},
        {"optional",
         [](SignalBus& b) { b.DeclareSignal<ShowModuleSignal>().OptionalSubscriber(); b.Fire<ShowModuleSignal>(); }, 0},
        {"required with id",
         [](SignalBus& b) { b.DeclareSignalWithId<bool>("level_track_finished"); b.FireId("level_track_finished", true); },
         1},
        {"optional with id through the builder",
         [](SignalBus& b) {
             // OptionalSubscriber comes after WithId, so the setting has to follow the declaration
             // to its identifier; otherwise this fire would warn.
             b.DeclareSignal<bool>().WithId("level_track_finished").OptionalSubscriber();
             b.FireId("level_track_finished", true);
         },
         0},
        {"subscribed",
         [](SignalBus& b) {
             b.DeclareSignal<ShowModuleSignal>();
             b.Subscribe<ShowModuleSignal>([] {});
             b.Fire<ShowModuleSignal>();
         },
         0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // A new capture and a new bus for each row: several rows declare the same signal, and one
        // row's warnings must not count towards the next.
        LogCapture log;
        SignalBus b;
        test.declareAndFire(b);
        EXPECT_EQ(static_cast<int>(log.Lines(LogLevel::Warning).size()), test.warnings);
        if (test.warnings) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "fired with no subscriber"));
        }
    }
}

TEST_F(SignalBusTest, IdentifiedSignalsAreSeparateFromTheBareType) {
    bus->DeclareSignalWithId<bool>("level_track_finished");
    EXPECT_TRUE(bus->IsDeclaredId<bool>("level_track_finished"));
    EXPECT_FALSE(bus->IsDeclared<bool>());
    std::vector<bool> results;
    bus->SubscribeId<bool>("level_track_finished", [&](const bool& won) { results.push_back(won); });
    bus->FireId("level_track_finished", true);
    bus->FireId("level_track_finished", false);
    EXPECT_THAT(results, ElementsAre(true, false));
    // The identified bool is declared and has a subscriber, but firing the type without its
    // identifier still counts as undeclared.
    EXPECT_THROW(bus->Fire(true), DiException);

    // The builder moved its declaration to the identifier, leaving no bare one behind.
    bus->DeclareSignal<int>().WithId("score");
    EXPECT_TRUE(bus->IsDeclaredId<int>("score"));
    EXPECT_FALSE(bus->IsDeclared<int>());
}

TEST_F(SignalBusTest, UnsubscribeWithdrawsExactlyOneEvenInsideAHandler) {
    bus->DeclareSignal<ShowModuleSignal>();
    std::vector<std::string> calls;
    // Both tokens are declared ahead of the handlers because the lambda captures them by reference
    // and reads them during the fire, after they have been assigned.
    SignalToken second = kNoSignalToken;
    SignalToken self = kNoSignalToken;
    auto same = [&] { calls.push_back("same"); };
    // Subscribing the same callable twice gives two entries with separate tokens, so withdrawing
    // this one leaves its twin in place.
    SignalToken firstSame = bus->Subscribe<ShowModuleSignal>(same);
    bus->Subscribe<ShowModuleSignal>(same);
    self = bus->Subscribe<ShowModuleSignal>([&] {
        calls.push_back("self");
        bus->Unsubscribe(self);
        bus->Unsubscribe(second);
        bus->Subscribe<ShowModuleSignal>([&] { calls.push_back("added"); });
    });
    second = bus->Subscribe<ShowModuleSignal>([&] { calls.push_back("second"); });

    EXPECT_TRUE(bus->Unsubscribe(firstSame));
    // A token works once; a second withdrawal finds nothing and returns false.
    EXPECT_FALSE(bus->Unsubscribe(firstSame));
    // The list is now same, self, second. The self handler withdraws itself and second and appends
    // a new entry, leaving same, added for the following fire.
    bus->Fire<ShowModuleSignal>();
    EXPECT_THAT(calls, ElementsAre("same", "self"));  // withdrawn mid-fire: not called; added: next time
    calls.clear();
    bus->Fire<ShowModuleSignal>();
    EXPECT_THAT(calls, ElementsAre("same", "added"));
}

TEST_F(SignalBusTest, ScopedSubscriptionReleasesAndMayOutliveTheBus) {
    bus->DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
    int calls = 0;
    {
        // Leaving the block destroys s, which withdraws the handler, so the fire after the block
        // leaves calls at 1.
        Subscription s = bus->SubscribeScoped<ShowModuleSignal>([&] { ++calls; });
        bus->Fire<ShowModuleSignal>();
    }
    bus->Fire<ShowModuleSignal>();
    EXPECT_EQ(calls, 1);

    // Declared outside the block so that it is still holding its subscription when local is
    // destroyed.
    Subscription outlives;
    {
        SignalBus local;
        local.DeclareSignal<ShowModuleSignal>();
        outlives = local.SubscribeScoped<ShowModuleSignal>([&] { ++calls; });
    }
    outlives.Dispose();  // the bus is gone; releasing is still safe
}

TEST_F(SignalBusTest, SubContainersUseTheBusOfTheContainerThatBindsIt) {
    auto child = container.CreateSubContainer();
    // Addresses are compared, so the child must hand out the parent's very object and not a second
    // bus.
    EXPECT_EQ(&child->Resolve<SignalBus>(), bus);
    auto isolated = container.CreateSubContainer();
    // A binding in the child takes precedence over the parent's.
    SignalBusInstaller::Install(*isolated);
    EXPECT_NE(&isolated->Resolve<SignalBus>(), bus);
}

TEST_F(SignalBusTest, AFireFromInsideAHandlerReachesItsOwnSubscribersAndThenTheOuterFireGoesOn) {
    bus->DeclareSignal<ShowModuleSignal>();
    bus->DeclareSignal<AdsInitedSignal>();
    std::vector<std::string> calls;
    bus->Subscribe<ShowModuleSignal>([&] {
        calls.push_back("show 1");
        // Fire is synchronous: inner and deeper are both delivered before this call returns, so
        // "show 2" comes last.
        bus->Fire(AdsInitedSignal{"inner"});
    });
    bus->Subscribe<ShowModuleSignal>([&] { calls.push_back("show 2"); });
    bus->Subscribe<AdsInitedSignal>([&](const AdsInitedSignal& s) {
        calls.push_back("ads " + s.AdName);
        // Deeper still, so that the lists of every depth are in use at once.
        if (s.AdName == "inner") bus->Fire(AdsInitedSignal{"deeper"});
    });
    bus->Fire<ShowModuleSignal>();
    EXPECT_THAT(calls, ElementsAre("show 1", "ads inner", "ads deeper", "show 2"));
}

TEST_F(SignalBusTest, AWarmFireAllocatesNothing) {
    bus->DeclareSignal<ShowModuleSignal>();
    // An identifier too long to be held inside a string object.
    const std::string_view longId = "level_track_finished_for_the_last_sublevel";
    // If firing by identifier built a std::string from the view, this length would force a heap
    // allocation and the counter would see it.
    bus->DeclareSignalWithId<bool>(std::string(longId));
    int heard = 0;
    bus->Subscribe<ShowModuleSignal>([&] { ++heard; });
    bus->Subscribe<ShowModuleSignal>([&] { ++heard; });
    bus->SubscribeId<bool>(longId, [&](const bool& won) { heard += won ? 100 : 0; });
    const ShowModuleSignal signal{"menu"};
    // One fire of each kind before counting starts, so storage set up by a first fire is not
    // charged to the loop.
    bus->Fire(signal);
    bus->FireId(longId, true);
    varno::test::AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        bus->Fire(signal);
        bus->FireId(longId, true);
        EXPECT_TRUE(bus->TryFireId(longId, false));
    }
    EXPECT_EQ(counter.Count(), 0u) << counter.Stacks();
    // Each signal is heard 11 times, once warm and ten times counted: 11 fires to two handlers
    // give 22, and 11 true payloads give 1100. The false ones add 0.
    EXPECT_EQ(heard, 22 + 1100);
}

// A signal with a single subscriber is delivered without walking its list; whatever that
// subscriber does to the list or the bus meanwhile must come out as it does with several.
TEST_F(SignalBusTest, ALoneSubscriberMayChangeTheListFireAgainOrThrow) {
    bus->DeclareSignal<int>().OptionalSubscriber();
    std::vector<std::string> calls;
    SignalToken self = kNoSignalToken;
    // Fire(0) records "lone 0", the nested Fire(1) records "lone 1" and returns early, then the
    // swap happens and Fire(2) records "next 2". The handler goes on using its captures after
    // withdrawing itself, so its callable must stay alive until it returns.
    self = bus->Subscribe<int>([&](const int& depth) {
        calls.push_back("lone " + std::to_string(depth));
        if (depth == 0) bus->Fire(1);  // nested, still alone
        if (depth != 0) return;
        bus->Unsubscribe(self);
        bus->Subscribe<int>([&](const int& d) { calls.push_back("next " + std::to_string(d)); });
        bus->Fire(2);  // reaches the newcomer only: the lone one is withdrawn
    });
    bus->Fire(0);
    EXPECT_THAT(calls, ElementsAre("lone 0", "lone 1", "next 2"));
    EXPECT_EQ(bus->SubscriberCount<int>(), 1u);
    calls.clear();
    bus->Fire(3);
    EXPECT_THAT(calls, ElementsAre("next 3"));

    // A throwing lone subscriber leaves the bus as it was: withdrawing it afterwards takes
    // effect at once, and the signal is then quiet.
    bus->DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
    int thrown = 0;
    SignalToken thrower = bus->Subscribe<ShowModuleSignal>([&] {
        ++thrown;
        throw std::runtime_error("broken");
    });
    // The exception passes through Fire to the caller. Any state marking a fire in progress must
    // be undone on the way, or the withdrawal below would be left pending.
    EXPECT_THROW(bus->Fire<ShowModuleSignal>(), std::runtime_error);
    EXPECT_TRUE(bus->Unsubscribe(thrower));
    bus->Fire<ShowModuleSignal>();
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(bus->SubscriberCount<ShowModuleSignal>(), 0u);
}

TEST_F(SignalBusTest, TheLastOfSeveralSubscribersIsStillCalledAfterTheOthersLeave) {
    bus->DeclareSignal<ShowModuleSignal>();
    std::vector<std::string> calls;
    SignalToken first = bus->Subscribe<ShowModuleSignal>([&] { calls.push_back("first"); });
    SignalToken second = kNoSignalToken;
    second = bus->Subscribe<ShowModuleSignal>([&] {
        calls.push_back("second");
        bus->Unsubscribe(second);  // leaves while the fire runs: dropped when it ends
    });
    bus->Subscribe<ShowModuleSignal>([&] { calls.push_back("third"); });
    bus->Fire<ShowModuleSignal>();
    // With second already gone, this leaves third alone, so the next fire takes the path for a
    // single subscriber after the list once held three.
    bus->Unsubscribe(first);
    bus->Fire<ShowModuleSignal>();
    EXPECT_THAT(calls, ElementsAre("first", "second", "third", "third"));
}

TEST_F(SignalBusTest, ALoneSubscriberMayDestroyTheBusFromANestedFire) {
    auto owned = std::make_unique<SignalBus>();
    owned->DeclareSignal<int>();
    owned->DeclareSignal<ShowModuleSignal>();
    std::vector<std::string> calls;
    // This handler is still running when the nested fire destroys the bus that stores it. It reads
    // its capture of calls afterwards, so the callable has to outlive the bus until the outer fire
    // ends.
    owned->Subscribe<int>([&](const int&) {
        calls.push_back("outer");
        owned->Fire<ShowModuleSignal>();
        calls.push_back("outer goes on");
    });
    owned->Subscribe<ShowModuleSignal>([&] {
        calls.push_back("destroys");
        owned.reset();
    });
    owned->Fire(7);
    EXPECT_THAT(calls, ElementsAre("outer", "destroys", "outer goes on"));
}

TEST_F(SignalBusTest, AHandlerMayDestroyTheBusAndTheFireEndsSafely) {
    auto owned = std::make_unique<SignalBus>();
    owned->DeclareSignal<ShowModuleSignal>();
    std::vector<std::string> calls;
    SignalToken later = kNoSignalToken;
    owned->Subscribe<ShowModuleSignal>([&] {
        // Must come before the reset, since owned is null afterwards.
        owned->Unsubscribe(later);
        calls.push_back("destroys");
        owned.reset();
    });
    later = owned->Subscribe<ShowModuleSignal>([&] { calls.push_back("withdrawn"); });
    // Still called although the bus is gone: the running fire finishes its list and skips just the
    // entry withdrawn earlier.
    owned->Subscribe<ShowModuleSignal>([&] { calls.push_back("after"); });
    owned->Fire<ShowModuleSignal>();
    EXPECT_THAT(calls, ElementsAre("destroys", "after"));
}
