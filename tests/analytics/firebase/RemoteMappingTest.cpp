// The mapping of remote values onto the loaded configuration assets over two starts of one
// installation, the last-good store, the waiter's time limit and the three outcome events.
#include "FirebaseWorld.h"

#include "ads/core/AbstractAdConfig.h"
#include "analytics/firebase/FirebaseEventsHandler.h"
#include "engine/debug/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/ObjectLifetime.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/result/LevelMultipliersConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace varno::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Every start of a test runs on this one engine and so shares its preferences. The configuration
// assets are never passed to Start(): a test creates them first, and the mapping finds them as
// loaded objects.
struct RemoteMappingTest : ::testing::Test {
    // The outcome of one start whose fetch serves `values`.
    std::unique_ptr<FirebaseStart> Start(std::map<std::string, std::string> values, double fetchSeconds = 0.0) {
        auto sdk = std::make_shared<ScriptedFirebaseSdk>();
        sdk->values = std::move(values);
        sdk->fetchSeconds = fetchSeconds;
        auto start = std::make_unique<FirebaseStart>(sdk);
        EXPECT_TRUE(start->RunWaiter());
        return start;
    }
    // A missing store reads as an empty map. A stored value that is not text makes the conversion
    // throw, so this also checks that the store holds only strings.
    std::map<std::string, std::string> Stored() {
        return nlohmann::json::parse(engine::PlayerPrefs::GetString("firebase_default_config", "{}"))
            .get<std::map<std::string, std::string>>();
    }
    // Level(\"a\") is a level with id \"a\" and the single sublevel \"a_1\".
    static LevelsConfig::LevelConfig Level(std::string id) { return {id, true, {id + "_1"}}; }

    engine::Engine engine{std::make_unique<engine::SimulatedClock>(0.05)};
};

TEST_F(RemoteMappingTest, ARemoteCooldownIsAppliedStoredAndComesBackFromTheStoreWhenTheRemoteLosesIt) {
    engine::Application::SetVersion("1.2.3");
    // The capture spans both starts, so the single error expected at the end also shows that the
    // first start reported none.
    LogCapture log;
    {
        // The issues are kept for the whole process: with none yet the values were applied.
        const bool noIssuesYet = FirebaseEventsHandler::AffectedParameters().empty();
        AbstractAdConfig ads;
        auto start = Start({{"interstitial_timeout", "45"}});
        EXPECT_EQ(ads.InterstitialTimeout(), 45.0f);
        EXPECT_EQ(Stored().at("interstitial_timeout"), "45");
        EXPECT_EQ(start->analytics.Names(),
                  std::vector<std::string>{noIssuesYet ? "remote_config_applied" : "remote_config_received"});
        EXPECT_EQ(start->analytics.events[0].type, AnalyticsType::AppMetrica);
        EXPECT_TRUE(start->analytics.events[0].trackDefaultParams);
        EXPECT_FALSE(start->analytics.events[0].hadParameters);
        // The first start's object goes before the second start brings up its own, and the end of
        // the block takes the first asset with it.
        engine::DestroyImmediate(&start->Manager().gameObject());
    }
    // The list of issues outlives a test, so the second start is judged by what it adds and not by
    // the total.
    const std::size_t issuesBefore = FirebaseEventsHandler::AffectedParameters().size();
    AbstractAdConfig ads;  // the next start: authored 30 again
    // This fetch succeeds but brings no key, which is a different case from a fetch that fails or
    // times out.
    auto start = Start({});
    EXPECT_EQ(ads.InterstitialTimeout(), 45.0f) << "the last good value";
    // The first start stored the received text \"45\". The second applied it as a float and wrote
    // that float back, which gives \"45.0\".
    EXPECT_EQ(Stored().at("interstitial_timeout"), "45.0") << "the JSON text of the value applied";
    EXPECT_EQ(start->analytics.Names(), std::vector<std::string>{"remote_config_received"});
    const auto& issues = FirebaseEventsHandler::AffectedParameters();
    ASSERT_EQ(issues.size(), issuesBefore + 1);
    EXPECT_EQ(issues.back().ParameterName, "interstitial_timeout");
    EXPECT_EQ(issues.back().ReceivedValue, "");
    EXPECT_EQ(issues.back().AppliedValue, "45.0");
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(errors[0].rfind("[remote_config_issue]: {", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("\"applicationversion\": \"1.2.3\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"parametername\": \"interstitial_timeout\""), std::string::npos) << errors[0];
    ASSERT_EQ(start->sdk->nonFatal.size(), 1u) << "received values: the report goes to crash reporting too";
    EXPECT_EQ(start->sdk->nonFatal[0], errors[0]);
}

TEST_F(RemoteMappingTest, AFetchSlowerThanTheLimitTimesOutWithStoredValuesAndChangesNothingWhenItArrives) {
    // Plays what an earlier start would have left behind.
    engine::PlayerPrefs::SetString("firebase_default_config", R"({"interstitial_timeout": "45"})");
    LogCapture log;
    AbstractAdConfig ads;
    const double before = engine.Time().realtimeSinceStartup;
    auto start = Start({{"interstitial_timeout", "12"}}, /*fetchSeconds=*/15.0);
    // The fetch would take 15 s, so ending near 10 s shows that the waiter's own limit ended the
    // wait. The tolerance allows for a few frames.
    EXPECT_NEAR(engine.Time().realtimeSinceStartup - before, 10.0, 0.2);
    EXPECT_EQ(start->analytics.Names(), std::vector<std::string>{"remote_config_timeout"});
    EXPECT_EQ(ads.InterstitialTimeout(), 45.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "[remote_config_issue]: "), 1);
    EXPECT_TRUE(start->sdk->nonFatal.empty()) << "a time-out is not sent to crash reporting";
    // Ten seconds more bring the time to about 20 s, past the 15 s of the fetch, so the late
    // answer has certainly come in when the checks below run.
    engine.RunSeconds(10.0);
    EXPECT_TRUE(start->Manager().IsFetched().Value());
    EXPECT_EQ(ads.InterstitialTimeout(), 45.0f) << "a late fetch is for the next start";
    EXPECT_EQ(start->analytics.events.size(), 1u);
}

TEST_F(RemoteMappingTest, WithoutDependenciesTheWaiterEndsByItsLimitAndMapsNothing) {
    AbstractAdConfig ads;
    auto sdk = std::make_shared<ScriptedFirebaseSdk>();
    sdk->status = DependencyStatus::UnavailableOther;
    // The SDK has a value to serve, so the authored 30 at the end shows that it was not mapped,
    // and not that there was nothing to map.
    sdk->values = {{"interstitial_timeout", "45"}};
    FirebaseStart start(sdk);
    ASSERT_TRUE(start.RunWaiter());
    EXPECT_EQ(start.analytics.Names(), std::vector<std::string>{"remote_config_timeout"});
    EXPECT_EQ(ads.InterstitialTimeout(), 30.0f);
}

TEST_F(RemoteMappingTest, WithRemoteConfigurationOffTheWaiterCompletesAtOnceWithoutAnEvent) {
    AbstractAdConfig ads;
    auto config = std::make_shared<FirebaseConfig>();
    config->m_isRemoteConfigEnable = false;
    auto sdk = std::make_shared<ScriptedFirebaseSdk>();
    sdk->values = {{"interstitial_timeout", "45"}};
    FirebaseStart start(sdk, config);
    // Five frames are far fewer than the waiter's time limit needs, so a waiter that ran into its
    // limit would fail here.
    ASSERT_TRUE(start.RunWaiter(5));
    EXPECT_TRUE(start.analytics.events.empty());
    EXPECT_EQ(ads.InterstitialTimeout(), 30.0f);
    // Nothing is written either: the store is not even created with the feature off.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("firebase_default_config"));
}

TEST_F(RemoteMappingTest, HostileRemoteValuesNeverReplaceAWorkingValue) {
    // Each value is refused; the field keeps the last good value of an earlier start, or its
    // authored one when nothing was stored, and only a fallback to a stored value is an issue.
    struct Case {
        std::string key, remote;
    };
    // The values are wrong in different ways: out of range, above the largest float of about
    // 3.4e38 (1e39), not a number, an empty list or id, an object in place of a list, a fraction
    // or a negative where a whole number belongs, and 99999999999, which exceeds the int maximum
    // of 2147483647.
    const std::vector<Case> cases = {
        {"interstitial_timeout", "-5"},      {"interstitial_timeout", "1e39"}, {"interstitial_timeout", "NaN"},
        {"interstitial_timeout", "999999"},  {"interstitial_timeout", "abc"},  {"levels_config_list", "[]"},
        {"levels_config_list", "[{\"level_id\": \"\", \"sublevel_ids\": [\"x\"]}]"},
        {"levels_config_list", "{\"level_id\": 3}"}, {"levels_config_list", "[[[[[[[[[[]]]]]]]]]]"},
        {"show_multiplier_each_level", "2.5"}, {"show_multiplier_each_level", "-3"},
        {"show_multiplier_each_level", "99999999999"},
        {"levels_multipliers_config_list", "[{\"level\": 0, \"multipliers\": [0]}]"},
        {"levels_multipliers_config_list", "[{\"level\": 0, \"multipliers\": [2147483647]}]"},
    };
    for (bool stored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key + " = " + c.remote + (stored ? " over a stored value" : ""));
            // All cases share one engine, so without this a case would start from the values the
            // previous one stored.
            engine::PlayerPrefs::DeleteAll();
            // The store has no entry for levels_multipliers_config_list, so that key is expected
            // to keep its authored value in both passes.
            if (stored)
                engine::PlayerPrefs::SetString("firebase_default_config",
                                               R"({"interstitial_timeout": "45", "levels_config_list": "[{\"level_id\": \"s\", \"repeat_level\": true, \"sublevel_ids\": [\"s_1\"]}]", "show_multiplier_each_level": "4"})");
            // New assets for each case bring the authored values back; the previous case may have
            // mapped stored ones onto its own.
            AbstractAdConfig ads;
            LevelsConfig levels;
            // The authored ids differ from the stored \"s\", so the first level's id tells which
            // source won.
            levels.Levels = {Level("a"), Level("b")};
            LevelMultipliersConfig multipliers;
            const std::string authoredMultipliers = multipliers.GetConfigJson();
            // Read before the start, because the start itself may add an issue.
            const bool issuesBefore = !FirebaseEventsHandler::AffectedParameters().empty();
            auto start = Start({{c.key, c.remote}});
            if (c.key == "interstitial_timeout") {
                // For a remote \"-5\" this gives 45 over the store and the authored 30 without
                // one.
                EXPECT_EQ(ads.InterstitialTimeout(), stored ? 45.0f : 30.0f);
            }
            if (c.key == "levels_config_list") {
                ASSERT_FALSE(levels.Levels.empty());
                EXPECT_EQ(levels.Levels[0].LevelId, stored ? "s" : "a");
            }
            // Only the text up to the first line break is compared, because in the stored pass the
            // stored \"4\" for show_multiplier_each_level is applied too and may change the rest.
            const auto line = [](const std::string& json) { return json.substr(0, json.find('\n')); };
            if (c.key == "levels_multipliers_config_list") {
                EXPECT_EQ(line(multipliers.GetConfigJson()), line(authoredMultipliers));
            }
            // With a store the \"4\" replaces the authored value, so the whole text can only be
            // expected to match without one.
            if (c.key == "show_multiplier_each_level" && !stored) {
                EXPECT_EQ(multipliers.GetConfigJson(), authoredMultipliers);
            }
            // Over a store the refused value falls back to the stored one, which is an issue, so
            // the event is \"received\". Without a store it is \"applied\", unless the process
            // already held issues from earlier starts.
            EXPECT_EQ(start->analytics.Names(),
                      std::vector<std::string>{stored || issuesBefore ? "remote_config_received" : "remote_config_applied"});
            engine::DestroyImmediate(&start->Manager().gameObject());
        }
    }
}

TEST_F(RemoteMappingTest, AnUnusableStoreIsIgnoredAndRewritten) {
    // In turn: broken syntax, a list at the root instead of an object, and nesting that is too
    // deep.
    for (const char* stored : {"{broken", "[1, 2]", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"}) {
        SCOPED_TRACE(stored);
        engine::PlayerPrefs::SetString("firebase_default_config", stored);
        LogCapture log;
        AbstractAdConfig ads;
        auto start = Start({{"interstitial_timeout", "20"}});
        EXPECT_EQ(ads.InterstitialTimeout(), 20.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "starting without them"));
        // Stored() parses the preference itself, so it would throw if the unusable text were still
        // there.
        EXPECT_EQ(Stored().at("interstitial_timeout"), "20");
        engine::DestroyImmediate(&start->Manager().gameObject());
    }
}

TEST_F(RemoteMappingTest, AWaiterWhoseManagerIsGoneEndsWithoutMapping) {
    AbstractAdConfig ads;
    auto sdk = std::make_shared<ScriptedFirebaseSdk>();
    sdk->values = {{"interstitial_timeout", "45"}};
    // Five seconds keep the fetch open, so the waiter is still waiting when the manager is
    // destroyed a few frames later.
    sdk->fetchSeconds = 5.0;
    FirebaseStart start(sdk);
    auto command = start.Waiter().GetWaiter();
    bool completed = false;
    // Subscribed before Execute() so that even a completion inside that call would be seen.
    command->Completed.Subscribe([&](ICommand&, bool) { completed = true; });
    command->Execute();
    engine.RunFrames(3);
    // The container is already installed by Waiter(), so Manager() only resolves the object the
    // waiter was working with.
    engine::DestroyImmediate(&start.Manager().gameObject());
    EXPECT_TRUE(engine.RunUntil([&] { return completed; }, 1000));
    EXPECT_EQ(ads.InterstitialTimeout(), 30.0f);
}

}  // namespace
}  // namespace varno::testing
