/*
 * Checks which services an event reaches, when it reaches them and with which parameters. Each
 * test builds its own AnalyticsWorld, makes some or all adapters, sends events through the
 * aggregator or the proxy in front of it, and compares the journal lines in order. Readiness and
 * consent are flipped between events to show what is queued, what is released and what is dropped.
 * The end of the file runs the shared contract suite, once over the proxy with all adapters and
 * once over the aggregator for each adapter alone.
 */
#include "analytics/routing/AmplitudeAnalyticsManager.h"
#include "analytics/routing/FirebaseAnalyticsManager.h"
#include "core/modules/analytics/VarnoAnalyticsProxy.h"
#include "engine/debug/Log.h"
#include "tests/analytics/routing/AnalyticsWorld.h"
#include "tests/support/analytics/AnalyticsContract.h"

#include <gtest/gtest.h>

namespace varno::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(AnalyticsRouting, EachTypeReachesItsServicesOnlyAndNothingReachesFacebook) {
    AnalyticsWorld world;
    // Set before the adapters exist, so Firebase has nothing to wait for and the table below sees
    // only routing.
    world.readiness.IsReady.SetValue(true);
    world.AllAdapters();
    world.engine.RunFrames(2);  // the Facebook SDK answers on a later frame
    ASSERT_TRUE(world.facebook->IsInitialized());
    struct Case {
        AnalyticsType type;
        Lines services;
    };
    // All leaves Facebook out: only an event typed Facebook gets there. The services in a row
    // stand in adapter order, because the whole list is compared, not just its members.
    const std::vector<Case> cases = {
        {AnalyticsType::Default, {"AppMetrica", "Amplitude"}},
        {AnalyticsType::UA, {"Appsflyer", "Firebase"}},
        {AnalyticsType::All, {"AppMetrica", "Appsflyer", "Amplitude", "Firebase"}},
        {AnalyticsType::Firebase, {"Firebase"}},
        {AnalyticsType::AppMetrica, {"AppMetrica"}},
        {AnalyticsType::Amplitude, {"Amplitude"}},
        {AnalyticsType::Facebook, {"Facebook"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Each case starts from an empty journal, so lines of an earlier type cannot satisfy or
        // spoil it.
        world.journal.ClearLines();
        world.aggregator.CustomEvent("e", nullptr, c.type, false);
        Lines expected;
        for (const std::string& service : c.services) expected.push_back(service + " e");
        EXPECT_EQ(world.Sent(), expected);
    }
    // An event an adapter had queued instead of sent would not show in the journal, so the queues
    // are checked as well.
    for (AnalyticsManager* manager : world.aggregator.Managers()) EXPECT_TRUE(manager->AwaitingAnalyticsEvents.empty());
}

// "first" is for Firebase alone and waits. "game_start_level" is Default, which does not include
// Firebase, so it is never queued there. "second" is UA: Appsflyer sends it at once while Firebase
// holds it behind "first".
TEST(AnalyticsRouting, FirebaseEventsWaitForReadinessAndGoInOrderWhenItComes) {
    AnalyticsWorld world;
    world.AllAdapters();
    world.aggregator.CustomEvent("first", nullptr, AnalyticsType::Firebase, false);
    world.aggregator.CustomEvent("game_start_level", nullptr, AnalyticsType::Default, false);
    world.aggregator.CustomEvent("second", nullptr, AnalyticsType::UA, false);
    EXPECT_EQ(world.Sent(), (Lines{"AppMetrica game_start_level", "Amplitude game_start_level", "Appsflyer second"}));

    world.journal.ClearLines();
    // No frame runs between this and the check: the queue is flushed inside SetValue.
    world.readiness.IsReady.SetValue(true);
    EXPECT_EQ(world.Sent(), (Lines{"Firebase first", "Firebase second"}));
}

TEST(AnalyticsRouting, DefaultParametersFollowTheCallersOnlyWhenAskedFor) {
    AnalyticsWorld world;
    world.Adapter("AppMetricaAnalyticsManager");
    // The aggregator is a member of the world, so the shared pointer gets a deleter that does
    // nothing; a default one would delete an object that was never allocated by itself.
    VarnoAnalyticsProxy proxy(std::shared_ptr<IAnalytics>(&world.aggregator, [](IAnalytics*) {}));
    // A filler may be handed null when there are no parameters, so it starts from an empty set
    // then; otherwise it extends a copy and leaves the caller's set alone.
    proxy.ParametersFiller().push_back([](const AnalyticsParameters* p) {
        AnalyticsParameters filled = p ? *p : AnalyticsParameters{};
        filled.Set("session_id", 4);
        return filled;
    });
    // With frames of 0.1 s this ends past 3 s and well short of 4 s, so the whole seconds read 3
    // even if the summed steps round a little low.
    world.engine.RunSeconds(3.05);
    AnalyticsParameters own{{"placement", "level_revive"}};
    proxy.CustomEvent("ad_rewarded_start", &own, AnalyticsType::Default, true);
    proxy.CustomEvent("ab_segment", &own, AnalyticsType::Default, false);
    // The caller's own key comes first, then the running time, then what the filler added.
    EXPECT_EQ(world.Params(0).dump(), R"({"placement":"level_revive","secs_in_game":3,"session_id":4})");
    EXPECT_EQ(world.Params(1).dump(), R"({"placement":"level_revive"})");

    // A sender using a default's name is an error line; its own value goes, the sender is not failed.
    engine::LogCapture log;
    AnalyticsParameters clash{{"session_id", 99}};
    EXPECT_NO_THROW(proxy.CustomEvent("clash", &clash, AnalyticsType::Default, true));
    EXPECT_EQ(world.Params(2)["session_id"], 99);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "already has the default parameter \"session_id\""));
}

TEST(AnalyticsRouting, ServicesReceiveValuesInTheirOwnKinds) {
    AnalyticsWorld world;
    world.readiness.IsReady.SetValue(true);
    // Made first, so its line is Params(0) and Firebase's is Params(1).
    world.Adapter("AppsflyerAnalyticsManager");
    world.Adapter("FirebaseAnalyticsManager");
    // The shift starts from a 64-bit one, as shifting a plain int by 40 is undefined. The result,
    // 1099511627776, does not fit in 32 bits and would show any narrowing. 0.5 and 2.0 are exact
    // in binary, so the text forms are stable.
    AnalyticsParameters values{{"i", 3}, {"l", std::int64_t{1} << 40}, {"f", 0.5f}, {"d", 2.0},
                               {"s", "x"},  {"n", std::monostate{}}};
    world.aggregator.CustomEvent("values", &values, AnalyticsType::UA, false);
    // Appsflyer gets text for every kind, with 2.0 written as "2"; Firebase below keeps numbers as
    // numbers. An empty value becomes the text "NULL" for both.
    EXPECT_EQ(world.Params(0).dump(), R"({"i":"3","l":"1099511627776","f":"0.5","d":"2","s":"x","n":"NULL"})");
    EXPECT_EQ(world.Params(1).dump(), R"({"i":3,"l":1099511627776,"f":0.5,"d":2.0,"s":"x","n":"NULL"})");
}

TEST(AnalyticsRouting, DisabledDropsForGoodAndEnabledSendsLaterEvents) {
    AnalyticsWorld world;
    world.AllAdapters();
    world.aggregator.CustomEvent("queued", nullptr, AnalyticsType::Firebase, false);  // Firebase not ready
    // Disabling also throws away what was already waiting: "queued" is missing from the lines
    // checked after Firebase becomes ready below.
    world.aggregator.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    world.aggregator.CustomEvent("dropped", nullptr, AnalyticsType::All, false);
    EXPECT_TRUE(world.Sent().empty());
    EXPECT_FALSE(world.appMetrica->IsStatisticsSending());
    EXPECT_TRUE(world.appsFlyer->IsAnonymized());
    EXPECT_TRUE(AmplitudeAnalyticsManager::TrackingOptions(AnalyticsStatus::Disabled).at("disableIPAddress"));
    EXPECT_TRUE(world.amplitude->TrackingOptions().at("disableCity"));

    world.aggregator.OnShareAnalyticsDataValueSet(AnalyticsStatus::Enabled);
    // If the queue had survived the disabled spell, this would release "Firebase queued" ahead of
    // "later".
    world.readiness.IsReady.SetValue(true);
    world.aggregator.CustomEvent("later", nullptr, AnalyticsType::Default, false);
    EXPECT_EQ(world.Sent(), (Lines{"AppMetrica later", "Amplitude later"}));
    EXPECT_TRUE(world.appsFlyer->IsAnonymized()) << "never switched back";
    EXPECT_FALSE(world.amplitude->TrackingOptions().at("disableCity"));

    // A new adapter takes the aggregator's consent when it registers.
    world.aggregator.OnShareAnalyticsDataValueSet(AnalyticsStatus::Disabled);
    // AllAdapters already made one of these; this is another, made after the status changed, so it
    // can only have the status by asking for it while registering.
    EXPECT_EQ(world.Adapter("AppMetricaAnalyticsManager").SendStatus, AnalyticsStatus::Disabled);
}

TEST(AnalyticsRouting, AnAdapterUnregistersWhenDisabledAndLogsEachEventItSends) {
    AnalyticsWorld world;
    AnalyticsManager& appMetrica = world.Adapter("AppMetricaAnalyticsManager");
    // Opened after the adapter is made, so the message found below comes from sending the event.
    engine::LogCapture log;
    world.aggregator.CustomEvent(AnalyticsEvent("a").AddParameter("p", 1), AnalyticsType::Default, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[event_appmetrica] a (\"p\": \"1\")"));
    // Takes effect at once: the manager list is empty without a frame being run, and "b" then has
    // nowhere to go.
    appMetrica.SetEnabled(false);
    EXPECT_TRUE(world.aggregator.Managers().empty());
    world.aggregator.CustomEvent("b", nullptr, AnalyticsType::Default, false);
    EXPECT_EQ(world.Sent(), (Lines{"AppMetrica a"}));
}

TEST(AnalyticsRouting, FacebookSendsOnceTheSdkIsInitialisedAndAFailedStartIsAWarning) {
    {
        AnalyticsWorld world;
        world.Adapter("FacebookAnalyticsManager");
        // The SDK has not answered yet, so the event waits in the adapter until the frames below
        // bring the answer.
        world.aggregator.CustomEvent("fb", nullptr, AnalyticsType::Facebook, false);
        EXPECT_TRUE(world.Sent().empty());
        world.engine.RunFrames(2);
        EXPECT_EQ(world.Sent(), (Lines{"Facebook fb"}));
        EXPECT_EQ(world.facebook->Activations(), 1);
    }
    // The inner scope has ended the first world by now. FacebookManager has a single Instance, and
    // a manager made beside a living one destroys itself.
    AnalyticsWorld failing(/*facebookStarts=*/false);
    failing.engine.RunFrames(2);
    EXPECT_FALSE(failing.facebookManager->IsInitialized().Value());
    // The world's own capture is used because it was listening before the start was attempted.
    EXPECT_TRUE(failing.log.Contains(engine::LogLevel::Warning, "Failed to Initialize the Facebook SDK"));
}

TEST(AnalyticsRouting, ASecondManagerDestroysItself) {
    AnalyticsWorld world;
    // The world's constructor already made the first manager. A Ref is kept, not a pointer, since
    // this object may be gone after the frame.
    const engine::Ref<engine::GameObject> second(world.Make("FacebookManager"));
    world.engine.RunFrames(1);
    EXPECT_EQ(FacebookManager::Instance(), world.facebookManager);
    // Either outcome counts: already destroyed, which empties the Ref, or marked for destruction
    // and still present.
    EXPECT_TRUE(!second || second->IsDestroying());
}

// The adapter dies with an event still queued. Its wait on readiness has to end with it, or
// SetValue would call into a destroyed object.
TEST(AnalyticsRouting, AnAdapterDestroyedBeforeReadinessComesIsNotCalled) {
    AnalyticsWorld world;
    engine::GameObject* object = world.Make("FirebaseAnalyticsManager");
    world.aggregator.CustomEvent("late", nullptr, AnalyticsType::Firebase, false);
    engine::DestroyImmediate(object);
    world.readiness.IsReady.SetValue(true);
    EXPECT_TRUE(world.Sent().empty());
    EXPECT_TRUE(world.aggregator.Managers().empty());
}

// ---- The contract: the facade over the aggregator with every adapter, and the aggregator
// with each adapter alone ----------------------------------------------------------------

template <int Which>
class AdapterSubject {
public:
    // A negative Which means all adapters behind the proxy; 0 to 4 picks one template by its place
    // in the installer's list, and at() throws if the list is shorter. Both branches compile for
    // each Which, but only one runs.
    AdapterSubject() {
        m_world.readiness.IsReady.SetValue(true);
        if (Which < 0) m_world.AllAdapters();
        else m_world.Adapter(VarnoAdsInstaller().m_analyticsTemplates.at(Which));
    }
    IAnalytics& Analytics() {
        if (Which < 0) return m_proxy;
        return m_world.aggregator;
    }
    // One frame more than the two in which the other tests see the Facebook SDK answer, so events
    // waiting for it have gone out too.
    void Settle() { m_world.engine.RunFrames(3); }

private:
    AnalyticsWorld m_world;
    // Declared after the world so that it is destroyed first, as it points into it. The empty
    // deleter leaves the aggregator to the world.
    VarnoAnalyticsProxy m_proxy{std::shared_ptr<IAnalytics>(&m_world.aggregator, [](IAnalytics*) {})};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Proxy, AnalyticsContract, AdapterSubject<-1>);
// The numbers here and below index the installer's templates, so the suite names are right only
// while that list keeps this order. After a reorder the tests would still run, under the wrong
// names.
INSTANTIATE_TYPED_TEST_SUITE_P(AppMetrica, AnalyticsContract, AdapterSubject<0>);
INSTANTIATE_TYPED_TEST_SUITE_P(Appsflyer, AnalyticsContract, AdapterSubject<1>);
INSTANTIATE_TYPED_TEST_SUITE_P(Facebook, AnalyticsContract, AdapterSubject<2>);
INSTANTIATE_TYPED_TEST_SUITE_P(Amplitude, AnalyticsContract, AdapterSubject<3>);
INSTANTIATE_TYPED_TEST_SUITE_P(Firebase, AnalyticsContract, AdapterSubject<4>);

}  // namespace
}  // namespace varno::testing
